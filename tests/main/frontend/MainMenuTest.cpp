// The main menu layer: the top-level menu's choice by pad and by default, its texts' fades and the frame's scenes.
#include "FrontendFixture.h"

#include "main/TrilFX/TrilFXAnimeshScene.h"
#include "main/TrilFX/TrilFXManager.h"
#include "main/frontend/MainMenu.h"
#include "main/frontend/components/AnimeshButton.h"
#include "main/gfx/textures/TextureManager.h"
#include "main/memory/AssetMemory.h"
#include "support/host/TestEdition.h"
#include "support/main/SoundLog.h"
#include "support/main/TestRenderer.h"

#include <memory>

#include <gtest/gtest.h>

using Frontend::Screen;

namespace
{
class MainMenuTest : public FrontendFixture
{
protected:
    void SetUp() override
    {
        FrontendFixture::SetUp();
        for (const char* name : {"TitleScreen", "GameSelect", "SongSelect", "AchievementsMenu", "OptionsMenu",
                                 "AttractMode", "AcademyIntro"})
            Add(new RecordingScreen(name, m_log));
        m_fe->m_screens.GoToScreen("TitleScreen");
        m_fe->m_screens.Update(0.0f);
        m_store.m_mainMenuActive = true;
        m_menu = m_fe->m_mainMenu;
        m_menu->Init();
    }
    // A press and release of `buttons` on the first remote, a frame each, with the menu updated after each.
    void Tap(uint32_t buttons)
    {
        MenuFrame(buttons);
        MenuFrame(0);
    }
    void MenuFrame(uint32_t hold)
    {
        Push(0, Remote(hold));
        Frame();
        m_menu->Update(1.0f / 60.0f);
    }
    const std::string& Next() const { return m_fe->m_fedata.m_NextScreen; }

    MainMenu* m_menu = nullptr;
};

// Every skin load loads the effects, and that readies the menu: its frames held, its buttons' highlight scenes
// measured, rumble allowed.
TEST_F(MainMenuTest, LoadingTheEffectsReadiesTheMenu)
{
    MainMenu& menu = *m_fe->m_mainMenu;
    menu.m_canRumble = false;
    InitAssetMemory();
    const uint32_t mark = PlaceAssetMemoryWaterMark();
    testrenderer::Start({});
    auto textures = std::make_unique<TextureManager>();
    textures->Init(4 * 1024 * 1024);
    TRIL_SetTextureManager(textures.get());
    auto fx = std::make_unique<TrilFXManager>();
    fx->Init();
    g_TrilFXManager = fx.get();

    fx->Load();
    EXPECT_TRUE(menu.m_canRumble);
    for (int type = 0; type < MainMenu::FRAME_TYPE_MAX; ++type)
    {
        TrilFXAnimeshScene* scene = fx->GetAnimesh(MainMenu::FrameSceneName(type, MainMenu::FRAME_ON));
        ASSERT_NE(scene, nullptr) << type;
        EXPECT_TRUE(scene->SceneHeld()) << type;
    }
    EXPECT_NE(menu.m_buttons[0]->m_HighlightSceneLengthRatio[0], 10.0f) << "the scene's own length";

    g_TrilFXManager = nullptr;
    fx.reset();
    TRIL_SetTextureManager(nullptr);
    textures.reset();
    testrenderer::Stop();
    RestoreAssetMemoryWaterMark(mark);
}

TEST_F(MainMenuTest, ThePadWalksTheButtonsAndGoPicksOne)
{
    struct Case
    {
        std::vector<uint32_t> taps;
        int highlighted;
        const char* leadsTo;
        int rollovers;
    };
    // The remote points away, so the middle button is offered in the first frame; the cross pad moves from there.
    const Case kCases[] = {
        {{host::kRemoteRight}, 3, "AchievementsMenu", 1},
        {{host::kRemoteLeft}, 1, "GameSelect", 1},
        {{host::kRemoteRight, host::kRemoteLeft}, 2, "SongSelect", 2},
        {{host::kRemoteRight, host::kRemoteRight, host::kRemoteRight}, 4, "OptionsMenu", 2}, // right at the last
        {{host::kRemoteLeft, host::kRemoteLeft, host::kRemoteLeft}, 0, "AcademyIntro", 2},   // left at the first
    };
    Screen* title = m_fe->m_screens.GetActiveScreen();
    for (const Case& c : kCases)
    {
        MainMenu menu;
        menu.Init();
        m_menu = &menu;
        m_store.m_mainMenuActive = true;
        title->m_screenState = Screen::Screen_Active;
        SoundLog log;
        for (uint32_t tap : c.taps)
            Tap(tap);
        const std::vector<int> sounds = log.Take();
        const long rollovers = std::count(sounds.begin(), sounds.end(), Frontend::kSoundRollover);
        EXPECT_EQ(menu.m_lastHighlighted, c.highlighted) << c.leadsTo;
        EXPECT_EQ(rollovers, c.rollovers) << c.leadsTo;
        Tap(host::kRemoteA);
        EXPECT_EQ(Next(), c.leadsTo);
        EXPECT_EQ(menu.m_lastHighlighted, c.highlighted) << "D-pad mode keeps its place";
    }
    m_menu = m_fe->m_mainMenu;
}

TEST_F(MainMenuTest, AHighlightThePointerTookOffThePictureStaysForTheLaterRelease)
{
    // The later release keeps it and acts on it; the earlier programs offer the middle button again.
    struct Case
    {
        const Edition* edition;
        const char* leadsTo;
    };
    const Case cases[] = {
        {&kNtscEdition, "AchievementsMenu"}, {&kDebugEdition, "SongSelect"}, {&kEuropeEdition, "SongSelect"}};
    Screen* title = m_fe->m_screens.GetActiveScreen();
    for (const Case& c : cases)
    {
        ScopedEdition edition(*c.edition);
        m_fe->m_fedata.m_NextScreen.clear();
        m_store.m_mainMenuActive = true;
        title->m_screenState = Screen::Screen_Active;
        m_menu->m_lastHighlighted = 3; // the pointer left the picture over the fourth button
        MenuFrame(0);
        Tap(host::kRemoteA);
        EXPECT_EQ(Next(), c.leadsTo) << c.edition->programName;
    }
}

TEST_F(MainMenuTest, GoOnTheOfferedMiddleButtonStartsAQuickPlayForOne)
{
    m_store.matches.m_numPlayers = 4;
    m_store.matches.m_isTeamGame = true;
    MenuFrame(0); // pointing away, nothing highlighted: quick play is offered
    EXPECT_EQ(m_menu->m_lastHighlighted, 2);
    EXPECT_EQ(m_menu->m_buttons[2]->m_highlightStateTarget, 1);
    SoundLog log;
    Tap(host::kRemoteA);
    EXPECT_EQ(log.Take(), std::vector<int>{Frontend::kSoundSelect});
    EXPECT_EQ(Next(), "SongSelect");
    EXPECT_EQ(m_fe->m_screens.GetActiveScreen()->GetScreenState(), Screen::Screen_TransitionOffRight);
    EXPECT_EQ(m_fe->m_fedata.m_gameType, Frontend::kQuickPlay);
    EXPECT_EQ(m_store.matches.m_numPlayers, 1u);
    EXPECT_EQ(m_store.matches.m_numMatches, 1u);
    EXPECT_FALSE(m_store.matches.m_isTeamGame);
    EXPECT_EQ(m_store.matches.m_matches[0].m_gameMode, GameInitData::kSingle);
    EXPECT_TRUE(m_store.maingame.m_isInQuickPlay);
    EXPECT_FALSE(m_store.m_mainMenuActive);
    EXPECT_EQ(m_store.m_activeFrame, MainMenu::FRAME_TYPE_MENU);
}

// A desk: the mouse moved once and rests beside the buttons, so none is lit. Enter takes the middle one, as the keys
// would; a click there takes nothing; the first arrow moves on from the middle one.
TEST_F(MainMenuTest, WithTheMouseRestingOffTheButtonsTheKeysStartFromTheMiddleOne)
{
    struct Case
    {
        const char* what;
        std::vector<uint32_t> taps;
        bool byKey;
        const char* leadsTo;
    };
    const Case kCases[] = {
        {"Enter", {host::kRemoteA}, true, "SongSelect"},
        {"a click beside the buttons", {host::kRemoteA}, false, ""},
        {"right, then Enter", {host::kRemoteRight, host::kRemoteA}, true, "AchievementsMenu"},
        {"left, then Enter", {host::kRemoteLeft, host::kRemoteA}, true, "GameSelect"},
    };
    Screen* title = m_fe->m_screens.GetActiveScreen();
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        MainMenu menu;
        menu.Init();
        m_menu = &menu;
        m_store.m_mainMenuActive = true;
        title->m_screenState = Screen::Screen_Active;
        m_fe->m_fedata.m_NextScreen.clear();
        PadAt(0).EnablePointer(true);
        const auto frame = [&](uint32_t hold) {
            host::KPADStatus status = Remote(hold);
            status.dpd_valid_fg = 1;
            status.a_by_key = c.byKey && hold != 0 ? 1 : 0;
            Push(0, status);
            Frame();
            m_menu->Update(1.0f / 60.0f);
        };
        frame(0);
        ASSERT_EQ(menu.m_lastHighlighted, -1);
        for (uint32_t tap : c.taps)
        {
            frame(tap);
            frame(0);
        }
        EXPECT_EQ(Next(), c.leadsTo);
    }
    m_menu = m_fe->m_mainMenu;
}

TEST_F(MainMenuTest, TheAttractTimerLeavesTheMenuEvenWithAHighlight)
{
    MenuFrame(0);
    ASSERT_EQ(m_menu->m_lastHighlighted, 2);
    m_store.maingame.m_attractModeTimer = 20.01f;
    MenuFrame(0);
    EXPECT_EQ(Next(), "AttractMode");
    EXPECT_FALSE(m_store.m_mainMenuActive);
    for (Frontend::AnimeshButton* button : m_menu->m_buttons)
        EXPECT_EQ(button->m_activationStateTarget, 0);
}

TEST_F(MainMenuTest, TheButtonsFallOnceAndTheThemeChoosesTheirSound)
{
    SoundLog log;
    MenuFrame(0);
    MenuFrame(0);
    EXPECT_EQ(log.Take(), std::vector<int>{Frontend::kSoundMenuButtonsfallingTrilloSkin});
    for (Frontend::AnimeshButton* button : m_menu->m_buttons)
        EXPECT_EQ(button->m_activationStateTarget, 1);
    EXPECT_FALSE(m_fe->m_fedata.m_tlm_button[0].empty());
}

TEST_F(MainMenuTest, ANewTitleShowsOnlyAfterTheOldOneHasFadedOut)
{
    m_fe->m_fedata.m_tlm_title = "Options";
    m_menu->Render(); // from nothing shown: the new title is taken at once, opacity 0
    EXPECT_EQ(m_menu->m_FrameTitle, "Options");
    for (int frame = 0; frame < 60; ++frame)
        m_menu->Render();
    EXPECT_NEAR(m_menu->m_FrameTitleFade, 1.0f, 0.01f) << "an unchanged title stays at full opacity";

    m_fe->m_fedata.m_tlm_title = "Credits";
    int frames = 0;
    while (m_menu->m_FrameTitle == "Options" && frames < 60)
    {
        m_menu->Render();
        ++frames;
        if (m_menu->m_FrameTitle == "Options")
        {
            EXPECT_GE(m_menu->m_FrameTitleFade, 0.1f);
        }
    }
    // 0.05 s of smoothing going down: a handful of fixed 1/60 s steps.
    EXPECT_GT(frames, 3);
    EXPECT_LT(frames, 12);
    EXPECT_EQ(m_menu->m_FrameTitleFade, 0.0f);
}

TEST_F(MainMenuTest, AFrameSceneMissingFromTheCatalogueKeepsTheFrameWhereItIs)
{
    m_store.m_showFEFrame = true;
    for (int frame = 0; frame < 10; ++frame)
        m_menu->Update(1.0f / 60.0f);
    EXPECT_EQ(m_menu->m_targetState, MainMenu::FRAME_ON);
    EXPECT_EQ(m_menu->m_currentState, MainMenu::FRAME_OFF);
    EXPECT_FALSE(m_menu->m_FrameFadedIn);
}
}
