/*
 * Pages through the themes and applies the one confirmed. m_themeSelect is the theme being looked
 * at, counted from 0; Step changes it and UpdatePage brings the scene scripts, Confirm, the name
 * and the arrows into line. Nothing is applied or stored while browsing: SaveSetting does both on
 * Confirm, and CancelSetting just reads the saved theme again. Since a new skin replaces the world
 * this page lives in, SetUpWorld is kept apart from OnEnter and runs a second time after a switch.
 */
#include "main/frontend/screens/menus/options/ThemeSelect.h"

#include "libs/vantoGlScene/Text.h"
#include "libs/vantoPad/Pad.h"
#include "main/awards/AwardsDb.h"
#include "main/awards/SaferPrintf.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/components/MenuItem.h"
#include "main/frontend/screens/menus/SongSelect/SceneText.h"
#include "main/frontend/screens/menus/options/OptionSettings.h"
#include "main/frontend/screens/menus/options/ValueControlPage.h"
#include "main/game/data/DataStore.h"
#include "main/savegame/MemCard.h"
#include "main/savegame/SaveGameLists.h"
#include "main/utils/Language.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace Frontend
{
namespace
{
const int kTitle = static_cast<int>(0xc847f0b2);
const int kConfirmPrompt = 0x553ff494;
const int kBackPrompt = 0x12b24e13;
const unsigned int kPageNumbers[ThemeSelect::kNumThemes] = {0x797f9b10, 0xe076caaa, 0x9771fa3c,
                                                            0x09156f9f, 0x7e125f09, 0xe71b0eb3};
// The name's wording while the theme is still locked (it names the award to win), and once it is there.
const unsigned int kLockedFormat = 0x153ed369;
const unsigned int kUnlockedFormat = 0x738485a6;
struct ThemeNames
{
    unsigned int locked, unlocked;
};
// Themes 0 and 1 can't be locked, but UpdatePage picks the name by the raw flag, which may be
// false for them; with the same id in both fields the name comes out the same.
const ThemeNames kThemeNames[ThemeSelect::kNumThemes] = {
    {0x727c099a, 0x727c099a}, {0x22c514ff, 0x22c514ff}, {0x75e39455, 0x3c9d8ae8},
    {0x65aa84cd, 0xcba6b1ca}, {0x7ddfa623, 0xbca1815c}, {0x1d0c135f, 0xd5fe2fdd},
};
const unsigned int kNameColour = 0xeed243ff;
const int kFirstLockable = 2;

// Missing save data, a property of another type or a negative index reads as false. The sign is
// checked before the cast, which would turn -1 into a huge index.
bool ThemeFlag(int theme)
{
    SaveGameManager* save = SaveGameManager::m_pInstance;
    SaveGameProperty* themes = save != nullptr ? save->GetProperty(SaveGameManager::kUnlockedThemes) : nullptr;
    bool flag = false;
    if (themes != nullptr && themes->GetType() == kBoolList && theme >= 0)
        static_cast<BoolList*>(themes)->GetValue(static_cast<unsigned int>(theme), flag);
    return flag;
}

// Kept within 0 to 5 because the result indexes kThemeNames: a saved 9 gives 5, a saved -1 gives
// 0.
int SavedTheme()
{
    return std::min(std::max(SavedSetting(SaveGameManager::kSkinID, 0), 0), ThemeSelect::kNumThemes - 1);
}

std::string Numbered(const char* format, int n)
{
    char name[32];
    std::snprintf(name, sizeof(name), format, n);
    return name;
}
}

ThemeSelect::ThemeSelect() : TrilloGenericMenuScreen("ThemeSelect", "scripts/ThemeSelect.lua")
{
    AddValueControlItems(m_menu, "ThemeSelect");
    // Scene names count pages from 1, themes count from 0. For page 3, the images Page3 and
    // Page3_On and the text node "3" follow Page_Icon_3, while Theme3 shares Theme_Panel with the
    // other theme pictures and the lock.
    for (int page = 1; page <= kNumThemes; ++page)
    {
        const std::string icon = Numbered("Page_Icon_%d", page);
        linkImageNodeToAnimeshLayer(Numbered("Page%d", page), icon);
        linkImageNodeToAnimeshLayer(Numbered("Page%d_On", page), icon);
        linkImageNodeToAnimeshLayer(Numbered("Theme%d", page), "Theme_Panel");
        linkTextNodeToAnimeshLayer(std::to_string(page), icon);
    }
    linkImageNodeToAnimeshLayer("Theme_Locked", "Theme_Panel");
    linkTextNodeToAnimeshLayer("Text_Movie_Name", "Text_Movie_Name");
}

// The flag matters from theme 2 on; with no save data, themes 2 to 5 are locked and 0 and 1 stay
// open.
bool ThemeSelect::IsThemeLocked(int theme) { return theme >= kFirstLockable && !ThemeFlag(theme); }

void ThemeSelect::OnEnter()
{
    TrilloGenericMenuScreen::OnEnter();
    SetUpWorld();
}

// The pointers into the world are fetched anew here, so it can run again on a rebuilt world. It
// also resets m_themeSelect to the saved theme.
void ThemeSelect::SetUpWorld()
{
    glScene::World* world = m_worldHelper.m_world;
    m_menu.m_world = world;
    m_menu.OnEnter(true);
    g_FE->SetDrawBackground(true);
    m_themeSelect = SavedTheme();
    for (int page = 0; page < kNumThemes; ++page)
    {
        if (glScene::Text* number = FindSceneText(world, std::to_string(page + 1)))
            number->m_text = Language::GetString(static_cast<int>(kPageNumbers[page]));
    }
    FrontendData& fe = FEData();
    fe.m_tlm_title = Language::GetString(kTitle);
    fe.m_tlm_button[0] = Language::GetString(kConfirmPrompt);
    fe.m_tlm_button[1] = Language::GetString(kBackPrompt);
    // Must be found before UpdatePage, which writes the theme's name through it.
    m_ThemeName = FindSceneText(world, "Text_Movie_Name");
    m_menu.SetSelectedItemNum(kBack);
    ShowArrowLimits(*this, kLeftArrow, kRightArrow, m_themeSelect == 0, m_themeSelect == kNumThemes - 1, true);
    UpdatePage();
}

void ThemeSelect::OnExit()
{
    TrilloGenericMenuScreen::OnExit();
    m_menu.OnExit();
    // The pointer leads into the world being left; Update and UpdatePage test it for null before
    // use.
    m_ThemeName = nullptr;
    g_FE->SetDrawBackground(true);
}

void ThemeSelect::Update(float elapsed)
{
    TrilloGenericMenuScreen::Update(elapsed);
    // The name fades in and out with the page's other texts.
    if (m_ThemeName != nullptr)
        m_ThemeName->SetColorChannel(glScene::Node::COLOR_CHANNEL_A, m_textAlpha);
}

void ThemeSelect::RunPageScript(const std::string& script)
{
    // Pages turn faster than the lock fades: a page's scripts start over, and the lock's two never overlap.
    for (const char* lock : {"FadeInLock", "FadeOutLock"})
    {
        if (m_worldHelper.IsRunningScript(lock))
            m_worldHelper.StopGlSceneScript(lock);
    }
    if (m_worldHelper.IsRunningScript(script))
        m_worldHelper.StopGlSceneScript(script);
    m_worldHelper.RunGlSceneScript(script);
}

void ThemeSelect::UpdatePage()
{
    const bool flag = ThemeFlag(m_themeSelect);
    const int page = m_themeSelect + 1;
    if (IsThemeLocked(m_themeSelect))
    {
        DisableItem(kConfirm);
        RunPageScript("FadeInLock");
        RunPageScript(Numbered("TurnOnPageInd%i", page));
    }
    else
    {
        RunPageScript("FadeOutLock");
        EnableItem(kConfirm);
        RunPageScript(Numbered("TurnOnPageTheme%i", page));
    }
    // While the theme is locked Confirm is disabled, so the way from the theme control leads to
    // Back instead. It is set again on each page turn because it depends on the theme shown.
    m_menu.GetMenuItem(kThemeControl)->SetNeighborButtons(-1, -1, IsThemeLocked(m_themeSelect) ? kBack : kConfirm, -1);
    if (m_ThemeName != nullptr)
    {
        const ThemeNames& names = kThemeNames[m_themeSelect];
        char text[256];
        SaferPrintf(text, sizeof(text), "%s",
                    Language::GetString(static_cast<int>(flag ? kUnlockedFormat : kLockedFormat)),
                    Language::GetString(static_cast<int>(flag ? names.unlocked : names.locked)));
        m_ThemeName->m_text = text;
        m_ThemeName->SetColor32(kNameColour);
        // Comes after SetColor32 so that the page's current fade level has the last word on alpha.
        m_ThemeName->SetColorChannel(glScene::Node::COLOR_CHANNEL_A, m_textAlpha);
    }
    ShowArrowLimits(*this, kLeftArrow, kRightArrow, m_themeSelect == 0, m_themeSelect == kNumThemes - 1, false);
}

// The skin is switched first, the setting stored next and the page rebuilt last. SetUpWorld reads
// the saved theme again, so storing after it would put the page back on the old theme.
void ThemeSelect::SaveSetting()
{
    const std::string id = std::to_string(m_themeSelect);
    // Skin ids are compared as text: theme 3 is skin "3". Confirming the skin already in use skips
    // the loading and rebuilding but still saves.
    const bool switching = id != g_FE->GetSkinID();
    if (switching)
    {
        g_FE->SetSkin(id);
        g_FE->LoadSkin();
        SaveGameManager* save = SaveGameManager::m_pInstance;
        if (auto* awards = save ? dynamic_cast<AwardsDb*>(save->GetProperty(SaveGameManager::kAwardsDb)) : nullptr)
            awards->CheckAwards(3);
        g_FE->SetAllCursorsHidden(false);
    }
    StoreSetting(SaveGameManager::kSkinID, m_themeSelect);
    AutoSave::Save();
    if (!switching)
        return;
    // The old skin's world is gone and this page's world points into it: build it again, in place, from the new one.
    m_worldHelper.OnEnter();
    // The adjuster and the background script need the world just built, and SetUpWorld then
    // replaces the old pointers of the menu and the name.
    m_screenAdjuster.OnEnter(m_worldHelper.m_world);
    m_worldHelper.RunGlSceneScript("background");
    SetUpWorld();
}

// Browsing changes neither the skin nor the save, so resetting the index is all there is to undo.
void ThemeSelect::CancelSetting() { m_themeSelect = SavedTheme(); }

// Doesn't check the range: callers must make sure the result stays within 0 to 5, since UpdatePage
// indexes kThemeNames with it.
void ThemeSelect::Step(int by)
{
    m_themeSelect += by;
    UpdatePage();
}

void ThemeSelect::UpdateInput()
{
    vantoPad::Pad* pad = GetController();
    if (pad == nullptr)
        return;
    using P = vantoPad::Pad;
    const int selected = m_menu.GetSelectedItemNum();
    if (pad->IsReleased(P::kGo))
    {
        // Each case returns, so an A release is never followed by a B or cross pad action in the
        // same update.
        switch (selected)
        {
        case kConfirm:
            // However Confirm came to be selected, a locked theme is never applied.
            if (m_menu.IsButtonDisabled(kConfirm) || IsThemeLocked(m_themeSelect))
            {
                g_FE->PlaySound(kSoundDisabledArrowOrButton);
                return;
            }
            g_FE->PlaySound(kSoundSelect);
            SaveSetting();
            g_pDataStore->m_activeFrame = 0;
            g_pDataStore->m_showFEFrame = false;
            TransitionTo("TitleScreen", true);
            return;
        case kBack:
            g_FE->PlaySound(kSoundGoBack);
            CancelSetting();
            TransitionTo("OptionsMenu", true);
            return;
        case kLeftArrow:
            if (m_themeSelect > 0)
                Step(-1);
            else
                g_FE->PlaySound(kSoundDisabledArrowOrButton);
            return;
        case kRightArrow:
            if (m_themeSelect < kNumThemes - 1)
                Step(+1);
            else
                g_FE->PlaySound(kSoundDisabledArrowOrButton);
            return;
        case kThemeControl:
            // The keys light the page's arrows with it: Go turns the page on as a click on ">" does.
            if (m_themeSelect < kNumThemes - 1)
            {
                g_FE->PlaySound(kSoundArrowUp);
                ButtonAction(kButtonClick, kRightArrow);
                Step(+1);
            }
            else
            {
                g_FE->PlaySound(kSoundDisabledArrowOrButton);
            }
            return;
        default:
            return;
        }
    }
    if (pad->IsReleased(P::kBack))
    {
        CancelSetting();
        TransitionTo("OptionsMenu", true);
    }
    else if (pad->IsPressed(P::kLeft) && selected == kThemeControl && m_themeSelect > 0)
    {
        g_FE->PlaySound(kSoundArrowDown);
        ButtonAction(kButtonClick, kLeftArrow);
        Step(-1);
    }
    else if (pad->IsPressed(P::kRight) && selected == kThemeControl && m_themeSelect < kNumThemes - 1)
    {
        g_FE->PlaySound(kSoundArrowUp);
        ButtonAction(kButtonClick, kRightArrow);
        Step(+1);
    }
}
}
