/*
 * Builds the settings hub from one table and leads from it to the page picked. UpdateInput shows
 * the hovered choice's text and, on A, only records the item in m_SelectedScreen; UpdateActive
 * finds it there and makes the transition. While an item is recorded the pad is ignored, so
 * OnEnter has to clear it. B skips this path and goes straight to the title.
 */
#include "main/frontend/screens/menus/options/OptionsMenuScreen.h"

#include "libs/vantoPad/Pad.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/components/MenuItem.h"
#include "main/frontend/screens/menus/SongSelect/SceneText.h"
#include "main/utils/Language.h"

namespace Frontend
{
namespace
{
struct OptionsItem
{
    const char* node;
    const char* layer;
    const char* leadsTo;
};

// Rows follow the order of the Item enum, because the row number serves as the item number in the
// constructor and in m_nextScreen.
const OptionsItem kItems[OptionsMenuScreen::kNumItems] = {
    {"Theme", "Theme_Button", "ThemeSelect"},
    {"MicVol", "Volume_Button", "MicVolume"},
    {"MicCalib", "Calibration_Button", "MicrophoneDelayInfo"},
    {"ScreenPos", "Screen_Position_Button", "ScreenScale"},
    {"Credits", "Credits_Button", "Credits"},
    {"Back", "Back_Button", "TitleScreen"},
};

const int kTitle = static_cast<int>(0xea43c5c8);
const int kConfirmPrompt = 0x553ff494;
const int kBackPrompt = 0x12b24e13;
}

// Indexed by item and sized by kBack, so a new choice must be placed before kBack in the enum and
// get an entry here.
const unsigned int OptionsMenuScreen::EffectStringIDs[kBack] = {0x22bb8e85, 0x2cfebe04, 0xd963fb6f, 0x5c1a8d25,
                                                                0x71ed3010};

OptionsMenuScreen::OptionsMenuScreen() : TrilloGenericMenuScreen("OptionsMenu", "scripts/options.lua")
{
    TrilloGenericSubMenu choices;
    choices.m_subMenuType = TrilloGenericSubMenu::kActiveSelection;
    m_choices = m_menu.AddItemGroup(choices);
    for (int i = 0; i < kNumItems; ++i)
    {
        auto* item = new glSceneButtonMenuItem();
        if (i != kBack)
            item->m_subButton = m_choices;
        m_menu.AddItem(item);
        m_menu.SetButtonName(i, kItems[i].node);
        m_menu.SetInfoLayerName(i, kItems[i].layer);
        m_nextScreen[i] = kItems[i].leadsTo;
    }
    m_menu.SetSelectedItemNum(kTheme);
    m_menu.SetSubMenuFocus(m_choices, kTheme);
    // The five choices wrap left and right, and each has Back above and below it; Back leads up and down to them.
    for (int i = 0; i < kBack; ++i)
        m_menu.SetButtonNavigation(i, kBack, (i + 1) % kBack, kBack, (i + kBack - 1) % kBack);
    m_menu.SetButtonNavigation(kBack, kTheme, -1, kTheme, -1);
    linkTextNodeToAnimeshLayer(m_TextPromptName, "Text_Prompt");
}

void OptionsMenuScreen::OnEnter()
{
    // m_SelectedScreen keeps the choice of the last visit; left in place, it would block the pad
    // and send the player straight there again.
    m_SelectedScreen = -1;
    TrilloGenericMenuScreen::OnEnter();
    m_menu.m_world = m_worldHelper.m_world;
    m_menu.OnEnter(true);
    g_FE->SetDrawBackground(true);
    FrontendData& fe = FEData();
    fe.m_tlm_button[0] = Language::GetString(kConfirmPrompt);
    fe.m_tlm_button[1] = Language::GetString(kBackPrompt);
    // Stays empty until UpdateInput first finds an item selected and writes its description.
    SetSceneText(FindSceneText(m_worldHelper.m_world, m_TextPromptName), "");
    fe.m_tlm_title = Language::GetString(kTitle);
    // Until the calibration screens exist their choice leads nowhere: it stays greyed and the cross pad passes it.
    if (g_FE->m_screens.FindScreen(m_nextScreen[kMicCalib]) == nullptr)
        DisableItem(kMicCalib);
    g_FE->PlaySound(kSoundOptionsBlueBoxAppear);
}

void OptionsMenuScreen::OnActive()
{
    m_menu.SetSelectedItemNum(kTheme);
    TrilloGenericMenuScreen::OnActive();
}

void OptionsMenuScreen::OnDeactive()
{
    TrilloGenericMenuScreen::OnDeactive();
    g_FE->PlaySound(kSoundOptionsBlueBoxVanish);
}

void OptionsMenuScreen::OnExit()
{
    TrilloGenericMenuScreen::OnExit();
    m_menu.OnExit();
    g_FE->SetDrawBackground(true);
}

void OptionsMenuScreen::UpdateInput()
{
    vantoPad::Pad* pad = GetController();
    if (pad == nullptr || m_SelectedScreen >= 0)
        return;
    const int selected = m_menu.GetSelectedItemNum();
    // Back is left out because the constructor put it outside the group; while it is selected, the
    // group keeps the last focus set here.
    if (selected >= 0 && selected < kBack)
        m_menu.SetSubMenuFocus(m_choices, selected);
    // The range check also guards the index. EffectStringIDs has no entry for Back, which gets an
    // empty text instead; with a selection below 0 the text already shown stays.
    if (selected >= 0 && selected < kNumItems)
        SetSceneText(FindSceneText(m_worldHelper.m_world, m_TextPromptName),
                     selected < kBack ? Language::GetString(static_cast<int>(EffectStringIDs[selected])) : "");
    if (pad->IsReleased(vantoPad::Pad::kGo) && selected >= 0 && selected < kNumItems)
        m_SelectedScreen = selected;
    else if (pad->IsReleased(vantoPad::Pad::kBack))
        TransitionTo("TitleScreen", true);
}

void OptionsMenuScreen::UpdateActive(float elapsed)
{
    if (m_SelectedScreen < 0)
    {
        TrilloGenericMenuScreen::UpdateActive(elapsed);
        return;
    }
    // The flag is true for Back alone, matching the transition that B makes in UpdateInput.
    TransitionTo(m_nextScreen[m_SelectedScreen], m_SelectedScreen == kBack);
}
}
