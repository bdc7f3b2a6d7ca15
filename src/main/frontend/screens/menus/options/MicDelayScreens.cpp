/*
 * Runs the pages around the microphone delay measurement: the first-run offer, the options page
 * with its reset, the instructions, and the two results. MicDelayPage builds each page's menu and
 * texts from a table and does the shared work of entering and leaving; the pages add their
 * legends, texts and input. The start-up and options pages both lead to the instructions, and from
 * there to the measuring screen, which ends on a result page. The first-run flag stays set along
 * that road and decides where EndRoad leads. The delay itself passes between the screens in the
 * save property behind StoredDelay.
 */
#include "main/frontend/screens/menus/options/MicDelayScreens.h"

#include "libs/vantoGlScene/Text.h"
#include "libs/vantoPad/Pad.h"
#include "main/awards/SaferPrintf.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/MainMenu.h"
#include "main/frontend/components/MenuItem.h"
#include "main/frontend/screens/menus/SongSelect/SceneText.h"
#include "main/game/data/DataStore.h"
#include "main/savegame/MemCard.h"
#include "main/savegame/SaveGameManager.h"
#include "main/savegame/SaveGamePropertyValues.h"
#include "main/utils/Language.h"

#include <cstdio>

namespace Frontend
{
namespace
{
using P = vantoPad::Pad;

const unsigned int kSelectLegend = 0xc71deaab;
const unsigned int kConfirmLegend = 0x553ff494;
const unsigned int kBackLegend = 0x12b24e13;
const unsigned int kInfoTitle = 0xd963fb6f;
const unsigned int kStartDescription = 0x104d1473;
const unsigned int kResetDescription = 0xc4509792;
const unsigned int kResetQuestion = 0xec4391ca;
const int kAnswerNo = 0x6b84e00e;
const int kAnswerYes = 0x1f5b3b93;

const char kTitle[] = "TitleScreen";
const char kOptions[] = "OptionsMenu";
const char kStartUp[] = "MicrophoneDelayStartup";
const char kInfo[] = "MicrophoneDelayInfo";
const char kAutoInfo[] = "MicrophoneDelayAutoInfo";
const char kAuto[] = "MicrophoneDelayAuto";

// The ids are kept unsigned because some are too large for a plain int literal; the cast hands on
// the same 32 bits.
const char* Text(unsigned int id) { return Language::GetString(static_cast<int>(id)); }

// A reference into the save property, so assigning to it changes the stored delay in memory;
// AutoSave::Save still has to follow. The cast is unchecked and relies on kMicrophoneDelay being
// an int property.
int& StoredDelay()
{
    return static_cast<SaveGamePropertyInt*>(
               SaveGameManager::GetInstance()->GetProperty(SaveGameManager::kMicrophoneDelay))
        ->m_value;
}

// The order of a table gives its items their menu numbers, which UpdateInput compares with
// kCancel, kConfirm and the like. Moving a row means changing those too.
const MicDelayPage::Item kStartUpItems[] = {{"MicDelayStartUp_Cancel", "Cancel_Button"},
                                            {"MicDelayStartUp_Confirm", "Confirm_Button"}};
const MicDelayPage::TextNode kStartUpTexts[] = {{"MicDelayStartUp_Desc", "Desc_Text"}};
const MicDelayPage::Item kInfoItems[] = {{"MicDelayInfo_Start", "Start_Button"},
                                         {"MicDelayInfo_Reset", "Reset_Button"},
                                         {"MicDelayInfo_Back", "Back_Button"}};
const MicDelayPage::TextNode kInfoTexts[] = {{"MicDelayInfo_StartText", "Start_Btext"},
                                             {"MicDelayInfo_ResetText", "Reset_Btext"},
                                             {"MicDelayInfo_DescText", "Desc_Text"}};
const MicDelayPage::Item kAutoInfoItems[] = {{"MicDelayAutoInfo_Continue", "Continue_Button"},
                                             {"MicDelayAutoInfo_Back", "Back_Button"}};
const MicDelayPage::TextNode kAutoInfoTexts[] = {{"MicDelayAutoInfo_DescText", "Desc_Text"},
                                                 {"MicDelayAutoInfo_TitleText", "Title_Text"}};
const MicDelayPage::Item kSuccessItems[] = {{"MicDelaySuccess_Confirm", "Confirm_Button"}};
const MicDelayPage::TextNode kSuccessTexts[] = {{"MicDelaySuccess_Desc", "Desc_Text"}};
const MicDelayPage::Item kFailedItems[] = {{"MicDelayFailed_Cancel", "Cancel_Button"},
                                           {"MicDelayFailed_Confirm", "Confirm_Button"}};
// MicDelayFailedScreen::OnEnter replaces the texts of rows 0 and 2 by index, so the order matters
// here as well.
const MicDelayPage::TextNode kFailedTexts[] = {{"MicDelayFailed_Text", "Failed_Text"},
                                               {"MicDelayFailed_Retry", "Retry_Text"},
                                               {"MicDelayFailed_Desc", "Desc_Text"}};

// A press of A on `item`, as the pages read it: pressed, not released.
bool PressedOn(P& pad, const TrilloGenericMenu& menu, int item)
{
    return pad.IsPressed(P::kGo, 0) && menu.GetSelectedItemNum() == item;
}
}

MicDelayPage::MicDelayPage(const char* name, const char* script, const Item* items, int numItems, const TextNode* texts,
                           int numTexts, bool horizontal)
    : TrilloGenericMenuScreen(name, script)
{
    // Row i becomes menu item i; the item has to be added before its names can be set by that
    // number.
    for (int i = 0; i < numItems; ++i)
    {
        m_menu.AddItem(new glSceneButtonMenuItem());
        m_menu.SetButtonName(i, items[i].node);
        m_menu.SetInfoLayerName(i, items[i].layer);
    }
    if (horizontal)
        m_menu.m_menuLinkType = TrilloGenericMenu::kHorizontalLinking;
    for (int i = 0; i < numTexts; ++i)
        linkTextNodeToAnimeshLayer(texts[i].node, texts[i].layer);
}

void MicDelayPage::OnEnter()
{
    TrilloGenericMenuScreen::OnEnter();
    // The menu gets the world before its own OnEnter. Derived pages call this method first, then
    // look up their texts in the same world.
    m_menu.m_world = m_worldHelper.m_world;
    m_menu.OnEnter(true);
    g_FE->PlaySound(kSoundOptionsBlueBoxAppear);
}

void MicDelayPage::OnActive()
{
    // No item has the number -1, so PressedOn stays false until the menu has selected one.
    m_menu.SetSelectedItemNum(-1);
    TrilloGenericMenuScreen::OnActive();
}

void MicDelayPage::OnDeactive()
{
    g_FE->PlaySound(kSoundOptionsBlueBoxVanish);
    TrilloGenericMenuScreen::OnDeactive();
}

void MicDelayPage::OnExit()
{
    TrilloGenericMenuScreen::OnExit();
    m_menu.OnExit();
    g_FE->SetDrawBackground(true);
}

bool MicDelayPage::OnFirstRun() { return FEData().m_isFirstTimeInGame; }

// The common end of the success page and of Cancel on the failed page. The flag is read before it
// is cleared: a first run goes on to the title, and later visits go back to the options.
void MicDelayPage::EndRoad(bool left)
{
    if (OnFirstRun())
    {
        FEData().m_isFirstTimeInGame = false;
        TransitionTo(kTitle, left);
    }
    else
    {
        TransitionTo(kOptions, left);
    }
}

// An id of 0 stands for an empty legend and is not looked up.
void MicDelayPage::SetLegends(unsigned int first, unsigned int second)
{
    FrontendData& fe = FEData();
    fe.m_tlm_button[0] = first != 0 ? Text(first) : "";
    fe.m_tlm_button[1] = second != 0 ? Text(second) : "";
}

MicDelayStartUpScreen::MicDelayStartUpScreen()
    : MicDelayPage(kStartUp, "scripts/micdelay_startup.lua", kStartUpItems, kStartUpTexts, true)
{
}

void MicDelayStartUpScreen::OnEnter()
{
    MicDelayPage::OnEnter();
    g_FE->EnablePadRemovedScreen(true);
    g_pDataStore->m_activeFrame = MainMenu::FRAME_TYPE_POSTGAME;
    SetLegends(kSelectLegend, kBackLegend);
}

// Confirm leaves the first-run flag set, so the pages that follow still know where they came from.
// Cancel and B turn the measurement down: they clear the flag here and go straight to the title.
void MicDelayStartUpScreen::UpdateInput()
{
    P* pad = GetController();
    if (pad == nullptr)
        return;
    if (PressedOn(*pad, m_menu, kConfirm))
    {
        g_FE->PlaySound(kSoundSelect);
        TransitionTo(kAutoInfo, false);
    }
    else if (PressedOn(*pad, m_menu, kCancel))
    {
        FEData().m_isFirstTimeInGame = false;
        g_FE->PlaySound(kSoundSelect);
        TransitionTo(kTitle, true);
    }
    else if (pad->IsReleased(P::kBack))
    {
        if (m_menu.m_backSoundEnabled)
            g_FE->PlaySound(kSoundGoBack);
        FEData().m_isFirstTimeInGame = false;
        TransitionTo(kTitle, true);
    }
}

MicDelayInfoScreen::MicDelayInfoScreen()
    : MicDelayPage(kInfo, "scripts/micdelay_info.lua", kInfoItems, kInfoTexts, false)
{
}

void MicDelayInfoScreen::OnEnter()
{
    MicDelayPage::OnEnter();
    FEData().m_tlm_title = Text(kInfoTitle);
    SetLegends(kConfirmLegend, kBackLegend);
    m_menu.SetSelectedItemNum(kStart);
    // Looked up once per visit, after the base has entered, as Draw sets this text each frame.
    m_DescText = FindSceneText(m_worldHelper.m_world, "MicDelayInfo_DescText");
    std::snprintf(m_DescTextOutput, sizeof(m_DescTextOutput), "%s", Text(kStartDescription));
}

void MicDelayInfoScreen::OnExit()
{
    m_DescText = nullptr; // the world goes with the page
    MicDelayPage::OnExit();
}

void MicDelayInfoScreen::Draw()
{
    MicDelayPage::Draw();
    ButtonDescription();
}

// Hovering Back, or nothing, matches neither case and keeps the last description; OnEnter fills in
// the one for Start, so there is always a text to show.
void MicDelayInfoScreen::ButtonDescription()
{
    // The texts are shown as they are: a translation never serves as a format here.
    const int hovered = m_menu.LastHoveredItem();
    if (hovered == kReset)
        std::snprintf(m_DescTextOutput, sizeof(m_DescTextOutput), "%s", Text(kResetDescription));
    else if (hovered == kStart)
        std::snprintf(m_DescTextOutput, sizeof(m_DescTextOutput), "%s", Text(kStartDescription));
    if (m_DescText != nullptr)
        SetSceneText(m_DescText, m_DescTextOutput);
}

// The answers are given to the message box as No, then Yes, so 1 is Yes and anything else changes
// nothing. A delay of 0 is also what a measurement no longer than the path itself gives.
void MicDelayInfoScreen::RetryMsgBoxCallback(void* /*param*/, int choice)
{
    if (choice != 1)
        return;
    StoredDelay() = 0;
    // Kept at once: a reset the player answered Yes to must survive switching off.
    AutoSave::Save();
}

// A counts here when it is released, while the other pages use PressedOn and act on the press.
void MicDelayInfoScreen::UpdateInput()
{
    P* pad = GetController();
    if (pad == nullptr)
        return;
    const int selected = m_menu.GetSelectedItemNum();
    if (pad->IsReleased(P::kGo) && selected == kStart)
    {
        g_FE->PlaySound(kSoundSelect);
        TransitionTo(kAutoInfo, false);
    }
    else if (pad->IsReleased(P::kGo) && selected == kReset)
    {
        g_FE->PlaySound(kSoundSelect);
        // This only asks; the delay is reset in the callback if the answer is Yes. Without a
        // message box the stored delay stays as it is.
        if (g_FE->m_pMessageBox != nullptr)
            g_FE->m_pMessageBox->Activate(Text(kResetQuestion), kAnswerNo, kAnswerYes, RetryMsgBoxCallback, this,
                                          false);
    }
    else if (pad->IsReleased(P::kGo) && selected == kBack)
    {
        g_FE->PlaySound(kSoundSelect);
        TransitionTo(kOptions, true);
    }
    else if (pad->IsReleased(P::kBack))
    {
        if (m_menu.m_backSoundEnabled)
            g_FE->PlaySound(kSoundGoBack);
        TransitionTo(kOptions, true);
    }
}

MicDelayAutoInfoScreen::MicDelayAutoInfoScreen()
    : MicDelayPage(kAutoInfo, "scripts/micdelay_autoinfo.lua", kAutoInfoItems, kAutoInfoTexts, true)
{
}

// On a first run there is no options page to go back to, so Back is disabled and its legend left
// empty. The early return also skips the script that brings the button in.
void MicDelayAutoInfoScreen::OnEnter()
{
    MicDelayPage::OnEnter();
    if (OnFirstRun())
    {
        m_menu.DisableItem(kBack);
        SetLegends(kConfirmLegend, 0);
        return;
    }
    // Undoes the DisableItem of an earlier first-run visit.
    m_menu.EnableItem(kBack);
    if (!m_worldHelper.IsRunningScript("BackButtonIn"))
        m_worldHelper.RunGlSceneScript("BackButtonIn");
    SetLegends(kConfirmLegend, kBackLegend);
}

// Holds the page on a first run, whichever way it was reached.
void MicDelayAutoInfoScreen::Back()
{
    g_FE->PlaySound(kSoundSelect);
    if (!OnFirstRun())
        TransitionTo(kInfo, true);
}

void MicDelayAutoInfoScreen::UpdateInput()
{
    P* pad = GetController();
    if (pad == nullptr)
        return;
    if (PressedOn(*pad, m_menu, kContinue))
    {
        g_FE->PlaySound(kSoundSelect);
        TransitionTo(kAuto, false);
    }
    else if (PressedOn(*pad, m_menu, kBack))
    {
        Back();
    }
    else if (pad->IsReleased(P::kBack) && FEData().m_LastScreen != kStartUp)
    {
        Back();
    }
}

MicDelaySuccessScreen::MicDelaySuccessScreen()
    : MicDelayPage("MicrophoneDelaySuccess", "scripts/micdelay_success.lua", kSuccessItems, kSuccessTexts, false)
{
}

// The measuring screen sets the property before it moves here, so StoredDelay already gives the
// new value. If the text node is not found, the page keeps the text it came with.
void MicDelaySuccessScreen::OnEnter()
{
    MicDelayPage::OnEnter();
    SetLegends(kConfirmLegend, 0);
    // The page tells the delay that was kept, so a player can see it is one they believe.
    if (glScene::Text* text = FindSceneText(m_worldHelper.m_world, kSuccessTexts[0].node))
    {
        char kept[160];
        SaferPrintf(kept, sizeof(kept), "%d", Language::GetString(Language::GetStringId("FE_MicDelay_SuccessDesc")),
                    StoredDelay());
        SetSceneText(text, kept);
    }
}

void MicDelaySuccessScreen::UpdateInput()
{
    P* pad = GetController();
    if (pad == nullptr || !PressedOn(*pad, m_menu, kConfirm))
        return;
    g_FE->PlaySound(kSoundSelect);
    // The measured delay is kept at once: a first run that ends here would otherwise lose it on switching off.
    AutoSave::Save();
    EndRoad(false);
}

MicDelayFailedScreen::MicDelayFailedScreen()
    : MicDelayPage("MicrophoneDelayFailed", "scripts/micdelay_failed.lua", kFailedItems, kFailedTexts, true)
{
}

namespace
{
// Kept outside the page because the measuring screen sets it through TellTooLate without having
// the page at hand.
int s_tooLateMs = 0; // 0: the tones went unheard
}

void MicDelayFailedScreen::TellTooLate(int milliseconds) { s_tooLateMs = milliseconds; }

void MicDelayFailedScreen::OnEnter()
{
    MicDelayPage::OnEnter();
    SetLegends(kConfirmLegend, 0);
    // Taken and cleared in one go, so the number serves a single visit. After a 190 ms measurement
    // the page tells 190; if the next try fails on unheard tones, it finds 0 and keeps its usual
    // texts.
    const int tooLate = s_tooLateMs;
    s_tooLateMs = 0;
    if (tooLate <= 0)
        return;
    if (glScene::Text* text = FindSceneText(m_worldHelper.m_world, kFailedTexts[0].node))
    {
        char late[160];
        SaferPrintf(late, sizeof(late), "%d", Language::GetString(Language::GetStringId("FE_MicDelay_TooLate")),
                    tooLate);
        SetSceneText(text, late);
    }
    if (glScene::Text* desc = FindSceneText(m_worldHelper.m_world, kFailedTexts[2].node))
        SetSceneText(desc, Language::GetString(Language::GetStringId("FE_MicDelay_TooLateDesc")));
}

// B is not read here: the player picks Cancel or Confirm. Confirm leads through the instructions
// to a new measurement and leaves the first-run flag as it is, so a first run still ends at the
// title.
void MicDelayFailedScreen::UpdateInput()
{
    P* pad = GetController();
    if (pad == nullptr)
        return;
    if (PressedOn(*pad, m_menu, kCancel))
    {
        g_FE->PlaySound(kSoundSelect);
        EndRoad(true);
    }
    else if (PressedOn(*pad, m_menu, kConfirm))
    {
        g_FE->PlaySound(kSoundSelect);
        TransitionTo(kAutoInfo, false);
    }
}
}
