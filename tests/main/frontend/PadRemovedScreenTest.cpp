// The pad-removed screen: a lost controller after its grace period, the microphones a song needs.
#include "FrontendFixture.h"

#include "host/clock/Clock.h"
#include "libs/vantoThreads/vtimer.h"
#include "main/audio/LiveMicMonitor.h"
#include "main/audio/SoundInterface.h"
#include "main/memory/AssetMemory.h"
#include "main/utils/Language.h"
#include "support/host/SoundOutput.h"
#include "support/host/TestEdition.h"

#include <gtest/gtest.h>

#include <string>

using Frontend::Screen;

namespace
{
// Drives the pad-removed screen through simulated frames and reads back its state, the pause and
// the messages to the song. Step feeds one remote status, moves the host clock and the timer, then
// updates the front end; Run repeats it for a length of time. A match mode set in the store and
// the connected flags in m_mics decide which microphones count as missing. Tests on the microphone
// prompt first bring up a screen named "Trillo2Game" with SingInMode, while the controller tests
// need no such screen.
class PadRemovedScreenTest : public FrontendFixture
{
protected:
    // The asset memory mark is taken after that memory is set up and before sound starts, so the
    // mark lies below anything the sound system places there. The timer is reset and ticked once,
    // so that the first Step has an earlier tick to measure from.
    void SetUp() override
    {
        FrontendFixture::SetUp();
        InitAssetMemory();
        m_mark = PlaceAssetMemoryWaterMark();
        Audio::SoundInterface::Instance().InitSound();
        m_padRemoved.SetPadCheckEnabled(true);
        ResetTimerForTests();
        TickTimer();
    }
    // The mark is restored last, after DestroySound, because it was taken before InitSound.
    void TearDown() override
    {
        ResetTimerForTests();
        FrontendFixture::TearDown();
        Audio::SoundInterface::Instance().DestroySound();
        RestoreAssetMemoryWaterMark(m_mark);
    }

    // One front-end frame of 1/60 s with these remote buttons held.
    void Step(bool plugged, uint32_t hold = 0)
    {
        host::KPADStatus status = Remote(hold);
        // An unplugged remote still delivers a status each frame; the device type alone marks it
        // as gone.
        if (!plugged)
            status.dev_type = host::kDeviceNone;
        Push(0, status);
        Frame();
        // 16667 microseconds is 1/60 s rounded up. The clock moves before the tick, so the frame's
        // time has passed when Update runs.
        host::Clock().AdvanceMicroseconds(16667);
        TickTimer();
        m_fe->Update();
    }
    // Frames of `seconds` with the remote plugged in or not.
    void Run(float seconds, bool plugged)
    {
        // The small slack keeps rounding in the summed t from adding a frame: 0.1 s gives 6 steps
        // and 0.3 s gives 18, not one more.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 1.0f / 60.0f)
            Step(plugged);
    }

    // The in-song screen of a match of this mode, active.
    void SingInMode(GameInitData::GameMode mode)
    {
        // The mode is set before the screen comes up. The update of zero seconds lets the manager
        // make the switch without any time passing. Tests may call this again after leaving a
        // song, since leaving turns the microphone check off.
        m_store.matches.GetCurrentMatch()->m_gameMode = mode;
        Screen* game = Add(new RecordingScreen("Trillo2Game", m_log));
        m_fe->m_screens.GoToScreen(game);
        m_fe->m_screens.Update(0.0f);
        m_padRemoved.SetMicCheckEnabled(true);
    }

    uint32_t m_mark = 0;
    // As a member it exists before SetUp starts the sound and until after TearDown has stopped it.
    SoundOutput m_output;
};

TEST_F(PadRemovedScreenTest, AControllerGoneLongerThanItsGracePeriodBringsThePrompt)
{
    struct Case
    {
        float away;
        int dropouts;
        bool prompt;
    };
    // What counts is the total time away: 0.1 s and 3 x 0.05 = 0.15 s stay below the limit, while
    // 0.3 s and 2 x 0.15 = 0.3 s pass it, even with the remote back for 0.1 s in between.
    const Case kCases[] = {
        {0.1f, 1, false},
        {0.3f, 1, true},
        {0.15f, 2, true}, // short drop-outs add up
        {0.05f, 3, false},
    };
    for (const Case& c : kCases)
    {
        // Time away adds up, so without this the 0.1 s of the first case would count towards the
        // next one.
        m_padRemoved.ResetGracePeriod();
        for (int i = 0; i < c.dropouts; ++i)
        {
            Run(c.away, false);
            // The remote comes back between drop-outs but not after the last, so the checks below
            // run while it is still away.
            if (i + 1 < c.dropouts)
                Run(0.1f, true);
        }
        EXPECT_EQ(m_padRemoved.IsActive(), c.prompt) << c.away << " x" << c.dropouts;
        EXPECT_EQ(m_fe->IsPaused(), c.prompt) << c.away << " x" << c.dropouts;
        if (c.prompt)
        {
            EXPECT_STREQ(m_padRemoved.m_MsgText, Language::GetStringPlatform("FRONTEND_PadLost"));
            // There is nothing to choose here: the prompt goes when the controller is back, as the
            // three plugged frames below show.
            EXPECT_EQ(m_padRemoved.m_nOptions, 0);
            EXPECT_TRUE(Audio::GetMicsMuted());
        }
        Run(0.05f, true);
        EXPECT_FALSE(m_padRemoved.IsActive());
        EXPECT_FALSE(m_fe->IsPaused());
    }
}

TEST_F(PadRemovedScreenTest, WithTheCheckOffALostControllerIsIgnored)
{
    m_padRemoved.SetPadCheckEnabled(false);
    // 60 frames away, well over the 0.3 s that brings the prompt when the check is on.
    Run(1.0f, false);
    EXPECT_FALSE(m_padRemoved.IsActive());
}

TEST_F(PadRemovedScreenTest, MicrophonesNeededByTheSongsMode)
{
    struct Case
    {
        GameInitData::GameMode mode;
        int needed;
    };
    const Case kCases[] = {
        {GameInitData::kVersus, 2},        {GameInitData::kDuet, 2},
        {GameInitData::kTeamPlay, 2},      {GameInitData::kVersus_OnYourOwn, 2},
        {GameInitData::kSingle, 1},        {GameInitData::k1MicVersus, 1},
        {GameInitData::kSingleMicDuet, 1}, {GameInitData::kSingle_OnYourOwn, 1},
        {GameInitData::kFamily, 1},        {GameInitData::kAcademy, 1},
    };
    // One microphone is left answering, so modes that need two lack one and modes that need one
    // lack none.
    m_mics->m_mics[1].m_connected = false;
    // The song summary asks for the song's microphones as the song itself does.
    for (const char* screen : {"Trillo2Game", "SongSummary"})
    {
        // The screen's name is set by hand and the check called directly, so no frame has to run
        // and no screen has to exist.
        Frontend::FEData().m_CurrentScreen = screen;
        for (const Case& c : kCases)
        {
            m_store.matches.GetCurrentMatch()->m_gameMode = c.mode;
            m_padRemoved.CheckMissingMics();
            EXPECT_EQ(m_padRemoved.m_requiredMics, c.needed) << screen << " " << c.mode;
            EXPECT_EQ(m_padRemoved.MicMissing(), c.needed == 2) << screen << " " << c.mode;
        }
    }
}

TEST_F(PadRemovedScreenTest, AMissingMicrophoneOffersToRetryOrLeaveTheSongAndGoesWhenItAnswers)
{
    SingInMode(GameInitData::kDuet);
    m_mics->m_mics[1].m_connected = false;
    // One frame is enough: a missing microphone has no grace period as a lost controller has.
    Step(true);
    ASSERT_TRUE(m_padRemoved.IsActive());
    EXPECT_STREQ(m_padRemoved.m_MsgText, Language::GetStringPlatform("FRONTEND_InsertMic_2"));
    EXPECT_EQ(m_padRemoved.m_nOptions, 2);
    EXPECT_TRUE(m_fe->IsPaused());
    // The remote points nowhere: the keys have the highlight, on retry at the top.
    EXPECT_FALSE(Frontend::FEData().m_IsPointerOn);
    EXPECT_EQ(m_padRemoved.m_Selected, 0);
    EXPECT_EQ(m_padRemoved.m_options[1].m_labelId, static_cast<int>(0xA5B8DF43));

    // A at once retries: still missing, so the prompt comes again and the song goes on waiting.
    Step(true, host::kRemoteA);
    Run(0.1f, true);
    EXPECT_TRUE(m_padRemoved.IsActive());
    EXPECT_FALSE(m_store.msg.m_requestFinishGame);

    // The microphone answers again: the prompt goes by itself.
    m_mics->m_mics[1].m_connected = true;
    Run(0.1f, true);
    EXPECT_FALSE(m_padRemoved.IsActive());
    EXPECT_FALSE(m_fe->IsPaused());
    EXPECT_FALSE(m_store.msg.m_requestFinishGame);

    // Gone again: down to the lower row, which leaves the song; Esc answers the same.
    for (const std::vector<uint32_t>& keys :
         {std::vector<uint32_t>{host::kRemoteDown, host::kRemoteA}, std::vector<uint32_t>{host::kRemoteB}})
    {
        // The pass before left the song, which switched the microphone check off; this switches it
        // on again. The finish request is cleared for the same reason.
        SingInMode(GameInitData::kDuet);
        m_store.msg.m_requestFinishGame = false;
        m_mics->m_mics[1].m_connected = false;
        Step(true);
        ASSERT_TRUE(m_padRemoved.IsActive());
        for (uint32_t key : keys)
        {
            Step(true, key);
            // A frame with no button held follows each key, so that the next one counts as a new
            // press.
            Step(true);
        }
        EXPECT_TRUE(m_store.msg.m_requestFinishGame) << keys.size();
        // Leaving ends the microphone check, while the controller is still watched.
        EXPECT_FALSE(m_padRemoved.m_enabledMicCheck);
        EXPECT_TRUE(m_padRemoved.m_enabledPadCheck);
    }
}

TEST_F(PadRemovedScreenTest, LeavingTheSongInTheLaterReleaseLeavesNothingOfItsView)
{
    struct Case
    {
        const Edition* edition;
        // Whether leaving resets the view: the duet mode goes to off, and the caret and the bonus
        // dock are drawn again.
        bool cleared;
    };
    const Case cases[] = {{&kNtscEdition, true}, {&kDebugEdition, false}};
    SingInMode(GameInitData::kDuet);
    for (const Case& c : cases)
    {
        // Holds for one pass of the loop, so each case runs wholly under its own edition.
        ScopedEdition edition(*c.edition);
        m_padRemoved.SetMicCheckEnabled(true);
        MainGameData& game = m_store.maingame;
        // These three start at the opposite of their reset values, so a reset shows and a missing
        // one does too.
        game.m_duetMode = DuetMode_DoubleMicrophone;
        game.m_renderCaret = false;
        game.m_renderBonusDock = false;
        m_mics->m_mics[1].m_connected = false;
        Step(true);
        ASSERT_TRUE(m_padRemoved.IsActive()) << c.edition->programName;
        Step(true, host::kRemoteDown); // to the lower row, leave
        Step(true);
        Step(true, host::kRemoteA);
        Step(true);
        EXPECT_TRUE(m_store.msg.m_requestFinishGame);
        EXPECT_EQ(game.m_duetMode == DuetMode_Off, c.cleared) << c.edition->programName;
        EXPECT_EQ(game.m_renderCaret, c.cleared) << c.edition->programName;
        EXPECT_EQ(game.m_renderBonusDock, c.cleared) << c.edition->programName;
        // With the microphone back, six frames let the prompt close before the next case raises it
        // anew.
        m_mics->m_mics[1].m_connected = true;
        m_store.msg.m_requestFinishGame = false;
        Run(0.1f, true);
    }
}
}
