// The HOME menu over the game: the icon while it is disabled, opening and closing over a running screen with the
// front end paused exactly while it is open, and the choices that leave the program.
#include "../../FrontendFixture.h"
#include "../game/SongScreensFixture.h"

#include "host/clock/Clock.h"
#include "host/gfx/Gfx.h"
#include "host/os/Os.h"
#include "libs/vantoThreads/vtimer.h"
#include "main/app/DisplayLists.h"
#include "main/app/Reset.h"
#include "main/app/Trillo.h"
#include "main/audio/LiveMicMonitor.h"
#include "main/audio/SoundInterface.h"
#include "main/frontend/screens/wii/WiiHomeMenuScreen.h"
#include "main/game/logic/LogicManager.h"
#include "main/io/DiscPresenceCheck.h"
#include "main/memory/AssetMemory.h"
#include "support/host/TestDisc.h"
#include "support/host/TestHost.h"
#include "support/main/TestRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

using Frontend::Screen;
using Frontend::WiiHomeMenuScreen;

namespace
{
const float kFrame = 1.0f / 60.0f;

// What closing the menu needs beside the front end: the renderer for its two frames, a disc for its presence check,
// the sound interface it pauses and a frame timer the test moves.
class HomeMenuHost
{
public:
    // `ownRenderer`: false where the fixture already runs a renderer over asset memory of its own.
    explicit HomeMenuHost(bool ownRenderer = true) : m_ownRenderer(ownRenderer)
    {
        if (m_ownRenderer)
            testrenderer::Start(testrenderer::Options());
        m_disc = std::make_unique<TestDisc>("homemenu");
        if (!g_renderMutex.handle)
            WiiInit();
        if (!g_resetMutex.handle)
            InitResetMutex();
        if (m_ownRenderer)
        {
            InitAssetMemory();
            m_mark = PlaceAssetMemoryWaterMark();
        }
        Audio::SoundInterface::Instance().InitSound();
        Audio::ENABLED = false; // no microphone monitors here
        InitDisplayLists();
        InitArbitraryDiscCheckMutex();
        testhost::RestartClock(60);
        ResetTimerForTests();
        InitTimer();
    }
    ~HomeMenuHost()
    {
        // The frame timer read this test's clock; the next test's clock starts again from 0.
        testhost::RestartClock();
        ResetTimerForTests();
        vantoPad::PadManager::m_maxConnectedPads = 1;
        Audio::ENABLED = true;
        Audio::SoundInterface::Instance().DestroySound();
        m_disc.reset();
        if (!m_ownRenderer)
            return;
        RestoreAssetMemoryWaterMark(m_mark);
        testrenderer::Stop();
    }
    HomeMenuHost(const HomeMenuHost&) = delete;
    HomeMenuHost& operator=(const HomeMenuHost&) = delete;

    // Moves the frame timer on by `seconds`.
    static void Tick(float seconds)
    {
        host::Clock().AdvanceMicroseconds(static_cast<uint64_t>(seconds * 1e6f));
        TickTimer();
    }

private:
    bool m_ownRenderer;
    std::unique_ptr<TestDisc> m_disc;
    uint32_t m_mark = 0;
};

class HomeMenuTest : public FrontendFixture
{
protected:
    void SetUp() override
    {
        m_host = std::make_unique<HomeMenuHost>();
        FrontendFixture::SetUp();
        m_game = Add(new RecordingScreen("Trillo2Game", m_log));
        m_fe->m_screens.GoToScreen(m_game);
        m_game->SetScreenState(Screen::Screen_Active);
        Menu().SetEnable(true);
        Menu().SetEnableDisplayingHomeIcon(true);
    }
    void TearDown() override
    {
        FrontendFixture::TearDown();
        m_host.reset();
    }

    WiiHomeMenuScreen& Menu() { return *m_fe->m_wiiHomeMenu; }
    // One front-end frame of `seconds` with the first remote holding `hold`.
    void Step(uint32_t hold = 0, float seconds = kFrame, host::KPADStatus status = Remote())
    {
        HomeMenuHost::Tick(seconds);
        status.hold = hold;
        Push(0, status);
        Frame(seconds);
        m_fe->Update();
    }
    void Tap(uint32_t hold)
    {
        Step(hold);
        Step();
    }
    long Logged(const std::string& entry) const { return std::count(m_log.begin(), m_log.end(), entry); }

    std::unique_ptr<HomeMenuHost> m_host;
    Screen* m_game = nullptr;
};

TEST_F(HomeMenuTest, TheIconFadesInHoldsAndFadesOut)
{
    struct Case
    {
        float timeLeft, alpha;
    };
    const Case kCases[] = {{1.5f, 0.0f}, {1.375f, 0.5f}, {1.25f, 1.0f}, {0.5f, 1.0f}, {0.125f, 0.5f}, {0.0f, 0.0f}};
    for (const Case& c : kCases)
        EXPECT_NEAR(Frontend::HomeIconAlpha(c.timeLeft), c.alpha, 1e-4f) << c.timeLeft;
}

TEST_F(HomeMenuTest, HomeWhileDisabledShowsOnlyTheIconAndASecondPressDoesNotRestartIt)
{
    Menu().SetEnable(false);
    Tap(host::kRemoteHome);
    EXPECT_TRUE(Menu().IsHidden());
    EXPECT_FALSE(m_fe->IsPaused());
    EXPECT_TRUE(Menu().DisplayingHomeIcon());
    for (int frame = 0; frame < 50; ++frame)
        Step();
    Tap(host::kRemoteHome); // about 0.6 s in
    EXPECT_LT(Menu().m_showHomeIconTime, 0.7f);

    // The display time and then the extra delay: 1.8 s in all.
    int frames = 52;
    while (Menu().DisplayingHomeIcon() && frames < 300)
    {
        Step();
        ++frames;
    }
    EXPECT_NEAR(frames * kFrame, 1.8f, 2.5f * kFrame);
}

TEST_F(HomeMenuTest, EnablingCutsTheIconShortButItsExtraDelayRunsOut)
{
    Menu().SetEnable(false);
    Tap(host::kRemoteHome);
    Menu().SetEnable(true);
    EXPECT_EQ(Menu().m_showHomeIconTime, 0.0f);
    EXPECT_TRUE(Menu().DisplayingHomeIcon());
    for (int frame = 0; frame < 19; ++frame)
        Step();
    EXPECT_FALSE(Menu().DisplayingHomeIcon());
}

TEST_F(HomeMenuTest, TheMenuPausesTheGameUntilItClosesAndGivesTheRemotesBack)
{
    struct Case
    {
        const char* how;
        uint32_t hold;
        float pointerX, pointerY; // where the pointer rests, -1..1; outside means pointing away
    };
    const Case kCases[] = {
        {"B", host::kRemoteB, 5.0f, 5.0f},
        {"HOME again", host::kRemoteHome, 5.0f, 5.0f},
        {"A on the highlighted choice", host::kRemoteA, 5.0f, 5.0f},
        {"A pointing at the first choice", host::kRemoteA, 0.0f, -70.0f / 228.0f},
    };
    for (const Case& c : kCases)
    {
        PadAt(0).EnablePointer(false);
        Step();
        m_log.clear();
        Step(host::kRemoteHome);
        EXPECT_FALSE(Menu().IsHidden()) << c.how;
        EXPECT_TRUE(m_fe->IsPaused()) << c.how;
        EXPECT_EQ(Logged("Trillo2Game OnLostDevice"), 1) << c.how;
        EXPECT_EQ(vantoPad::PadManager::m_maxConnectedPads, 4) << c.how;
        EXPECT_TRUE(PadAt(0).IsPointerEnabled()) << c.how;

        host::KPADStatus pointing = Remote();
        pointing.pos = {c.pointerX, c.pointerY};
        pointing.dpd_valid_fg = c.pointerX < 2.0f ? 1 : 0;
        for (int frame = 0; frame < 30; ++frame)
            Step(0, kFrame, pointing);
        EXPECT_FALSE(Menu().IsHidden()) << c.how;
        EXPECT_EQ(Logged("Trillo2Game UpdateInput"), 0) << c.how << ": the game stands still";

        Step(c.hold, kFrame, pointing);
        EXPECT_FALSE(Menu().IsHidden()) << c.how << ": a choice is made on release";
        Step(0, kFrame, pointing);
        EXPECT_TRUE(Menu().IsHidden()) << c.how;
        EXPECT_FALSE(PadAt(0).IsReleased(vantoPad::Pad::kBack | vantoPad::Pad::kGo | vantoPad::Pad::kHome))
            << c.how << ": the game does not see the release that closed the menu";
        EXPECT_FALSE(m_fe->IsPaused()) << c.how;
        EXPECT_EQ(Logged("Trillo2Game OnRestoreDevice"), 1) << c.how;
        EXPECT_EQ(vantoPad::PadManager::m_maxConnectedPads, 1) << c.how;
        EXPECT_FALSE(PadAt(0).IsPointerEnabled()) << c.how << ": the pointer is as it was";
        EXPECT_TRUE(Menu().IsEnabled()) << c.how;
        Step();
        EXPECT_EQ(Logged("Trillo2Game UpdateInput"), 2) << c.how << ": from the closing frame on";
    }
}

// Quitting and resetting are one stray key away at a keyboard: each asks first, and its question opens on No.
TEST_F(HomeMenuTest, QuitAndResetAskFirstAndNoOrEscReturnToTheMenu)
{
    struct Case
    {
        const char* what;
        uint32_t toChoice;
        std::vector<uint32_t> answer;
        bool open;     // the menu still shows
        int highlight; // its highlight after the answer
    };
    const Case kCases[] = {
        {"quit, then Enter on the question's No", host::kRemoteDown, {host::kRemoteA}, true, 1},
        {"reset, then Esc", host::kRemoteUp, {host::kRemoteB}, true, 2},
        {"quit, then down twice, round to No again, and Enter",
         host::kRemoteDown,
         {host::kRemoteDown, host::kRemoteDown, host::kRemoteA},
         true,
         1},
        {"reset, then HOME closes the menu", host::kRemoteUp, {host::kRemoteHome}, false, 0},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        Tap(host::kRemoteHome);
        ASSERT_FALSE(Menu().IsHidden());
        Tap(c.toChoice);
        Tap(host::kRemoteA);
        ASSERT_NE(Menu().m_menu.Asking(), HBM_SELECT_NULL);
        EXPECT_EQ(Menu().m_menu.Highlighted(), 1) << "the question opens on No";
        for (uint32_t tap : c.answer)
            Tap(tap);
        EXPECT_EQ(Menu().IsHidden(), !c.open);
        if (c.open)
        {
            EXPECT_EQ(Menu().m_menu.Asking(), HBM_SELECT_NULL);
            EXPECT_EQ(Menu().m_menu.Highlighted(), c.highlight);
            Menu().Hide();
        }
    }
}

// A click on Quit game leaves the mouse where the question then puts its Yes: resting there it takes nothing, so a
// second click answers the question's No; only a move onto Yes takes it.
TEST_F(HomeMenuTest, TheQuestionsYesIsNotTakenByTheMouseRestingWhereItsChoiceWas)
{
    Tap(host::kRemoteHome);
    ASSERT_FALSE(Menu().IsHidden());
    host::KPADStatus onQuit = Remote();
    onQuit.pos = {0.0f, 10.0f / 228.0f};
    onQuit.dpd_valid_fg = 1;
    for (int frame = 0; frame < 3; ++frame)
        Step(0, kFrame, onQuit);
    ASSERT_EQ(Menu().m_menu.Highlighted(), 1) << "the pointer on Quit game";
    Step(host::kRemoteA, kFrame, onQuit);
    Step(0, kFrame, onQuit);
    ASSERT_NE(Menu().m_menu.Asking(), HBM_SELECT_NULL);
    Step(0, kFrame, onQuit);
    EXPECT_EQ(Menu().m_menu.Highlighted(), 1) << "still No";
    Step(host::kRemoteA, kFrame, onQuit);
    Step(0, kFrame, onQuit);
    EXPECT_FALSE(Menu().IsHidden());
    EXPECT_EQ(Menu().m_menu.Asking(), HBM_SELECT_NULL) << "answered No";
    Menu().Hide();
}

TEST_F(HomeMenuTest, TheSystemMenuAndResetChoicesLeaveTheProgramOnYes)
{
    struct Case
    {
        const char* what;
        std::vector<uint32_t> taps;
        int status;
    };
    // The exit hook tells the ways out apart; a restart would run the test program again.
    const int kRestart = 40 + static_cast<int>(host::SystemExit::kRestart);
    const int kMenu = 40 + static_cast<int>(host::SystemExit::kReturnToMenu);
    const Case kCases[] = {
        {"system menu", {host::kRemoteDown}, kMenu},
        {"reset", {host::kRemoteDown, host::kRemoteDown}, kRestart},
        {"reset, upwards", {host::kRemoteUp}, kRestart},
    };
    for (const Case& c : kCases)
    {
        EXPECT_EXIT(
            {
                // On the way out the open menu blacks out and the set is left showing black.
                host::Os().SetExitHook([this](host::SystemExit how) {
                    std::fprintf(stderr, "menu blacking out %d, picture black %d\n", Menu().m_menu.IsBlackingOut(),
                                 host::Gfx().ShowsBlack());
                    std::_Exit(40 + static_cast<int>(how));
                });
                Tap(host::kRemoteHome);
                for (uint32_t tap : c.taps)
                    Tap(tap);
                Tap(host::kRemoteA);
                Tap(host::kRemoteUp); // from the question's No to its Yes
                Tap(host::kRemoteA);
                std::_Exit(1);
            },
            ::testing::ExitedWithCode(c.status), "menu blacking out 1, picture black 1")
            << c.what;
    }
}

TEST_F(HomeMenuTest, TheBlackOutFadesTheOpenMenuAndTakesNoMoreChoices)
{
    Menu().StartBlackOut();
    EXPECT_FALSE(Menu().m_menu.IsBlackingOut()) << "a hidden menu has nothing to black out";

    Tap(host::kRemoteHome);
    ASSERT_FALSE(Menu().IsHidden());
    Menu().StartBlackOut();
    Tap(host::kRemoteA);
    EXPECT_FALSE(Menu().IsHidden()) << "the choice under the pointer is not taken";

    // Half a second of 60 Hz frames.
    int frames = 0;
    while (Menu().m_menu.BlackOutLevel() < 1.0f && frames < 100)
    {
        testrenderer::RunFrame([this] { Menu().Draw(); });
        ++frames;
    }
    EXPECT_EQ(frames, 30);

    Menu().Hide();
    Tap(host::kRemoteHome);
    EXPECT_FALSE(Menu().m_menu.IsBlackingOut()) << "a menu opened again starts clear";
    Menu().Hide();
}
}

namespace
{
class HomeMenuInSongTest : public SongScreensFixture
{
protected:
    void SetUp() override
    {
        m_host = std::make_unique<HomeMenuHost>(false);
        SongScreensFixture::SetUp();
        m_fe->m_wiiHomeMenu->SetEnable(true);
    }
    void TearDown() override
    {
        SongScreensFixture::TearDown();
        m_host.reset();
    }
    // One whole front-end frame, the HOME menu's update included.
    void Step(uint32_t hold = 0)
    {
        HomeMenuHost::Tick(kFrame);
        Push(0, Remote(hold));
        Frame();
        m_fe->Update();
    }

    std::unique_ptr<HomeMenuHost> m_host;
};

TEST_F(HomeMenuInSongTest, TheSongStandsStillWhileTheMenuIsOpenAndGoesOnWhereItStood)
{
    g_pDataStore->matches.GetCurrentMatch()->m_gameMode = GameInitData::kSingle;
    m_game->m_logicManager->QueueLogic(new ScriptedLogic(3, 100000));
    std::vector<std::string> calls;
    m_game->SetRenderer(new RecordingRenderer(calls));
    m_fe->m_screens.GoToScreen("Trillo2Game");
    auto* video = new ClockVideo();
    video->m_playing = true;
    m_videos.AddVideo(video);
    g_pDataStore->video.m_video = video;
    for (int frame = 0; frame < 300 && m_game->m_elapsed < 1.0f; ++frame)
        Step();
    ASSERT_GE(m_game->m_elapsed, 1.0f);

    Step(host::kRemoteHome);
    ASSERT_FALSE(m_fe->m_wiiHomeMenu->IsHidden());
    const float elapsed = m_game->m_elapsed;
    EXPECT_EQ(m_videos.m_pauseCounter, 1);
    for (int frame = 0; frame < 60; ++frame)
        Step();
    EXPECT_FLOAT_EQ(m_game->m_elapsed, elapsed) << "no song time passes under the menu";

    Step(host::kRemoteB);
    Step();
    ASSERT_TRUE(m_fe->m_wiiHomeMenu->IsHidden());
    EXPECT_EQ(m_videos.m_pauseCounter, 0);
    EXPECT_EQ(m_game->m_state, Frontend::GameScreen::kActive) << "B closed the menu, not the song";
    EXPECT_NEAR(m_game->m_elapsed, elapsed + kFrame, 1e-4f) << "the song goes on from where it stood";
}
}
