// The in-song game screen: a song from entry to the results, pausing, resuming, quitting and restarting it, and the
// controller and microphone checks around it.
#include "SongScreensFixture.h"

#include "main/game/logic/LogicManager.h"
#include "main/game/logic/MainGameLogic.h"
#include "main/utils/Language.h"
#include "support/host/TestEdition.h"

#include <gtest/gtest.h>

#include <algorithm>

using Frontend::GameScreen;

namespace
{
// Runs the game screen frame by frame with a scripted song logic and a renderer that records the
// calls made on it. A test calls Launch to queue the logic and enter the screen, usually SingFor
// to get some way into the song, then acts on m_game and waits with RunUntil for the screen to
// follow. Much of the state sits in g_pDataStore, so a test that launches more than once sets or
// clears what the earlier round left behind.
class GameScreenTest : public SongScreensFixture
{
protected:
    // Queues a song that starts after `startAfter` frames and runs `runFor`, and enters the game screen with it.
    void Launch(GameInitData::GameMode mode, int startAfter = 3, int runFor = 100000)
    {
        // The mode, the queued logic and the renderer are all in place before GoToScreen, so the
        // screen finds them from its first frame.
        g_pDataStore->matches.GetCurrentMatch()->m_gameMode = mode;
        g_pDataStore->m_gameIsActive = false;
        // A negative startAfter gives a logic that never starts its song; it still ends after
        // runFor updates.
        m_game->m_logicManager->QueueLogic(new ScriptedLogic(startAfter, runFor));
        // Each Launch replaces m_renderer but leaves m_calls alone, so a looping test that looks
        // at the calls must clear them itself.
        m_renderer = new RecordingRenderer(m_calls);
        m_game->SetRenderer(m_renderer);
        m_fe->m_screens.GoToScreen("Trillo2Game");
        // A fatal assertion in a helper returns from the helper only, so after a failure here the
        // test body still runs on.
        ASSERT_GT(RunUntil([&] { return IsActive("Trillo2Game"); }), 0);
    }
    // Sings until the screen has been singing for `seconds`.
    void SingFor(float seconds)
    {
        // Measured on the screen's own clock, not from the call: SingFor(1.0f) after SingFor(0.5f)
        // adds about half a second.
        ASSERT_GT(RunUntil([&] { return m_game->m_state == GameScreen::kActive && m_game->m_elapsed >= seconds; }), 0);
    }
    // Puts a playing song video in the slot, as the song logic does.
    void PlayVideo()
    {
        // The video goes to the manager, whose pause counter the tests read, and into the data
        // store's slot. Both need clearing before another song gets a video of its own.
        auto* video = new ClockVideo();
        video->m_playing = true;
        m_videos.AddVideo(video);
        g_pDataStore->video.m_video = video;
    }
    bool Called(const std::string& call) const
    {
        // Compares the whole text, so "FinishGame" does not match a recorded "FinishGame(now)".
        return std::find(m_calls.begin(), m_calls.end(), call) != m_calls.end();
    }

    RecordingRenderer* m_renderer = nullptr;
    std::vector<std::string> m_calls;
};

TEST_F(GameScreenTest, ASongRunsFromEntryToTheResultsAndLeavesTheChecksAsTheMenusWantThem)
{
    // The song starts after 3 frames and runs for 30, so it ends by itself without a pause or a
    // quit.
    Launch(GameInitData::kSingle, 3, 30);
    EXPECT_TRUE(m_fe->m_inGame);
    EXPECT_FALSE(m_padRemoved.m_enabledPadCheck);
    ASSERT_GT(RunUntil([&] { return IsActive("ScoreSummary"); }), 0);

    // The whole list is compared, so an extra, missing or reordered call fails. A song that ends
    // by itself gives the plain "FinishGame".
    EXPECT_EQ(m_calls, (std::vector<std::string>{"Init", "StartGame", "FinishGame"}));
    EXPECT_TRUE(g_pDataStore->maingame.m_songFinished);
    EXPECT_EQ(m_game->GetRenderer(), nullptr);
    EXPECT_FALSE(m_game->m_entered);
    EXPECT_FALSE(m_fe->m_inGame);
    EXPECT_TRUE(m_padRemoved.m_enabledPadCheck);
    EXPECT_FALSE(m_padRemoved.m_enabledMicCheck);
    EXPECT_TRUE(g_pDataStore->maingame.m_renderLozenges);
    EXPECT_TRUE(g_pDataStore->maingame.m_renderBonusDock);
}

TEST_F(GameScreenTest, ASongRefusedBeforeItStartsLeadsBackToTheMenusWithAMessage)
{
    // The second song of a party: the logic gives up after a few updates without ever starting the song, as a
    // refused chart or video does.
    Frontend::MessageBox box;
    m_fe->m_pMessageBox = &box;
    // Starting on match 1 of 3 makes the reset visible: the index has to come back to 0, which it
    // would not show had it begun there.
    g_pDataStore->matches.m_numMatches = 3;
    g_pDataStore->matches.m_currentMatchIdx = 1;
    Launch(GameInitData::kVersus, -1, 5);
    ASSERT_GT(RunUntil([&] { return box.IsActive(); }), 0);
    EXPECT_EQ(std::string(box.m_MsgText), Language::GetString(Language::GetStringId("GAME_Song_Missing")));
    // No button is pressed in this test, so the box is closed directly before the wait for the
    // menu.
    box.Deactivate();
    ASSERT_GT(RunUntil([&] { return IsActive("GameSelect"); }), 0);
    EXPECT_FALSE(g_pDataStore->maingame.m_songFinished);
    EXPECT_FALSE(m_fe->m_inGame);
    EXPECT_EQ(g_pDataStore->matches.m_currentMatchIdx, 0u) << "the party is over";
    // The box is a local of this test, so the front end must not keep its address once the test
    // returns.
    m_fe->m_pMessageBox = nullptr;
}

TEST_F(GameScreenTest, APauseNeedsASecondOfSingingAndAResumeReturnsToTheSong)
{
    Launch(GameInitData::kSingle);
    PlayVideo();
    // Half a second in, the pause must be ignored; the same call just past one second, below, must
    // work.
    SingFor(0.5f);
    m_game->PauseGame();
    EXPECT_EQ(m_game->m_state, GameScreen::kActive) << "refused in the first second";

    SingFor(1.0f);
    m_game->PauseGame();
    EXPECT_EQ(m_game->m_state, GameScreen::kPaused);
    EXPECT_FALSE(m_game->m_pauseMenu->IsHidingFinished());
    EXPECT_FALSE(m_fe->m_inGame);
    EXPECT_TRUE(m_padRemoved.m_enabledPadCheck) << "the controller check is on while the pause menu is up";
    EXPECT_EQ(m_videos.m_pauseCounter, 1);
    // Taken after the pause began, so the two ticks that follow must add nothing to it.
    const float elapsed = m_game->m_elapsed;
    Tick();
    Tick();
    EXPECT_FLOAT_EQ(m_game->m_elapsed, elapsed) << "no singing time passes while paused";

    // ResumeGame does not make the song active at once: the menu has to finish hiding first, which
    // takes the frames that RunUntil supplies.
    m_game->m_pauseMenu->Hide();
    m_game->ResumeGame();
    ASSERT_GT(RunUntil([&] { return m_game->m_state == GameScreen::kActive; }), 0) << "once the menu has gone";
    EXPECT_TRUE(m_fe->m_inGame);
    EXPECT_FALSE(m_padRemoved.m_enabledPadCheck);
    EXPECT_EQ(m_videos.m_pauseCounter, 0);
}

TEST_F(GameScreenTest, APauseIsRefusedOnceTheGameIsOver)
{
    Launch(GameInitData::kSingle);
    // 1.5 seconds is past the first-second limit, so only the game-over flag is left to refuse the
    // pause.
    SingFor(1.5f);
    g_pDataStore->maingame.m_gameOver = true;
    m_game->PauseGame();
    EXPECT_EQ(m_game->m_state, GameScreen::kActive);
}

TEST_F(GameScreenTest, QuittingFromThePauseMenuLeadsBackAndGivesTheVideoPauseBack)
{
    struct Case
    {
        bool pinAttempt;
        const char* leadsTo;
    };
    // The pin attempt flag alone decides where the quit leads: GameSelect without it, AwardMenu
    // with it.
    for (const Case& c : {Case{false, "GameSelect"}, Case{true, "AwardMenu"}})
    {
        SCOPED_TRACE(c.leadsTo);
        g_pDataStore->maingame.m_pinAttempt = c.pinAttempt;
        // Any value but 0 would do; it lets the check below see that quitting resets the party.
        g_pDataStore->matches.m_currentMatchIdx = 2;
        m_calls.clear();
        Launch(GameInitData::kSingle);
        PlayVideo();
        SingFor(1.0f);
        m_game->PauseGame();
        ASSERT_EQ(m_game->m_state, GameScreen::kPaused);
        // What the pause menu's confirmed quit does.
        g_pDataStore->msg.m_requestFinishGame = true;
        m_game->m_pauseMenu->Hide();
        m_game->ExitBack();
        ASSERT_GT(RunUntil([&] { return IsActive(c.leadsTo); }), 0);
        // A quit is recorded as "FinishGame(now)", unlike the plain call of a song that runs to
        // its end.
        EXPECT_TRUE(Called("FinishGame(now)"));
        EXPECT_EQ(g_pDataStore->matches.m_currentMatchIdx, 0u);
        EXPECT_FALSE(g_pDataStore->maingame.m_songFinished);
        EXPECT_EQ(m_videos.m_pauseCounter, 0) << "a later song's pause must still stop its video";
        // Clears both places PlayVideo fills, so the next case starts with its own video only.
        m_videos.RemoveAllVideos();
        g_pDataStore->video.m_video = nullptr;
    }
}

// RestartGame raises the finish request and zeroes the clock at once, then the screen waits for
// the menu to go. In kSingle it next stays in kRestart until the renderer reports that it is
// prepared; in kSingle_OnYourOwn it goes straight on to kInactive.
TEST_F(GameScreenTest, ARestartWaitsForThePlatesToCloseExceptOnYourOwn)
{
    struct Case
    {
        GameInitData::GameMode mode;
        bool waitsForPlates;
    };
    for (const Case& c : {Case{GameInitData::kSingle, true}, Case{GameInitData::kSingle_OnYourOwn, false}})
    {
        SCOPED_TRACE(c.mode);
        m_calls.clear();
        Launch(c.mode);
        SingFor(1.0f);
        m_game->PauseGame();
        m_game->m_pauseMenu->Hide();
        m_game->RestartGame();
        EXPECT_TRUE(g_pDataStore->msg.m_requestFinishGame);
        EXPECT_EQ(m_game->m_elapsed, 0.0f);
        ASSERT_GT(RunUntil([&] { return m_game->m_state != GameScreen::kWaitingToRestart; }), 0) << "menu gone";
        Tick();
        if (c.waitsForPlates)
        {
            EXPECT_EQ(m_game->m_state, GameScreen::kRestart);
            // Plays the part of the plates having closed; without it the screen would stay in
            // kRestart.
            m_renderer->m_preparedToRestart = true;
            Tick();
        }
        // The old song has taken the finish request and left; a fresh song logic waits in the queue.
        EXPECT_EQ(m_game->m_state, GameScreen::kInactive);
        // Both modes give the same four calls, so PrepareToRestart is made even where nobody waits
        // for its result.
        EXPECT_EQ(m_calls, (std::vector<std::string>{"Init", "StartGame", "PrepareToRestart", "RestartGame"}));
        EXPECT_FALSE(g_pDataStore->msg.m_requestFinishGame);
        // The restart has queued a new logic. It is dropped here so that the next Launch does not
        // line up behind it, and the screen is left so that it can be entered afresh.
        m_game->m_logicManager->Clear();
        m_fe->m_screens.GoToScreen("GameSelect");
        ASSERT_GT(RunUntil([&] { return IsActive("GameSelect"); }), 0);
    }
}

TEST_F(GameScreenTest, TheMicrophoneCheckIsOnOnlyWhileSinging)
{
    struct Case
    {
        const Edition& edition;
        GameInitData::GameMode mode;
        // The first two are inputs, and checked is the expected state of the microphone check.
        bool started, songTitleIn, checked;
    };
    const Case kCases[] = {
        {kDebugEdition, GameInitData::kSingle, true, false, false},
        {kDebugEdition, GameInitData::kSingle, true, true, true},
        {kDebugEdition, GameInitData::kAcademy, true, false, true}, // 2 s after entry, title or not
        {kDebugEdition, GameInitData::kAcademy, false, false, false},
        {kNtscEdition, GameInitData::kSingle, true, false, true}, // the release arms it by the timer in every mode
        {kNtscEdition, GameInitData::kSingle, false, true, false},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(::testing::Message() << c.edition.programName << " mode " << c.mode << " started " << c.started
                                          << " title " << c.songTitleIn);
        ScopedEdition edition(c.edition);
        g_pDataStore->maingame.m_songBugIsIn = c.songTitleIn;
        // A start after 100000 frames is never reached in the 150 run below, which gives the cases
        // where the song has not started.
        Launch(c.mode, c.started ? 3 : 100000);
        // Long enough to pass the 2 s after entry that the timed rows depend on.
        for (int frame = 0; frame < 150; ++frame)
            Tick();
        EXPECT_EQ(m_padRemoved.m_enabledMicCheck, c.checked);
        // Leaving the screen must switch the check off whichever way the case went, and it makes
        // the next Launch a new entry.
        m_fe->m_screens.GoToScreen("GameSelect");
        ASSERT_GT(RunUntil([&] { return IsActive("GameSelect"); }), 0);
        EXPECT_FALSE(m_padRemoved.m_enabledMicCheck);
    }
}

TEST_F(GameScreenTest, AfterThePadRemovedExitTheSongEndsOnceTheLogicTakesTheRequest)
{
    Launch(GameInitData::kSingle);
    SingFor(1.0f);
    // What the pad-removed screen's exit does.
    g_pDataStore->maingame.m_hasQuitThroughPadRemovedScreen = true;
    // The fields are set directly, with no call to ExitBack, so the screen has to notice the early
    // exit in its own update and go to m_nextScreen.
    m_game->m_earlyExit = true;
    m_game->m_nextScreen = "TitleScreen";
    g_pDataStore->msg.m_requestFinishGame = true;
    ASSERT_GT(RunUntil([&] { return IsActive("TitleScreen"); }), 0);
    // The flag is used up by this exit, so it cannot affect the next song.
    EXPECT_FALSE(g_pDataStore->maingame.m_hasQuitThroughPadRemovedScreen);
}
}
