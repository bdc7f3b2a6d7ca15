// The menu sounds as the front end makes them from the sample disc's bank, heard through the null output's tap:
// each event of the bank sounds at its own pitch, 25 Hz from the next.
#include "main/frontend/FrontendSoundEvents.h"

#include "libs/VantoSound/VantoSamplePlayer.h"
#include "main/audio/SoundInterface.h"
#include "main/memory/AssetMemory.h"
#include "support/host/SoundOutput.h"

#include <gtest/gtest.h>

namespace
{
// A namespace of its own keeps the using-directive to this file when test files are compiled together.
namespace frontend_sound_events_test
{
using namespace Frontend;

class FrontendSoundEventsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitAssetMemory();
        m_mark = PlaceAssetMemoryWaterMark();
        Audio::SoundInterface::Instance().InitSound();
        m_sounds = std::make_unique<FrontendSoundEvents>();
        m_sounds->LoadSoundEvents();
        m_sounds->CreateSoundEvents();
    }
    void TearDown() override
    {
        m_sounds.reset();
        Audio::SoundInterface::Instance().DestroySound();
        RestoreAssetMemoryWaterMark(m_mark);
    }
    // One frame of 0.1 s: mixed, then the sound system updated; the strength of the tone in its second half.
    double Heard(double hz)
    {
        std::vector<float> left = m_output.Listen(0.1);
        Audio::SoundInterface::Instance().UpdateSound();
        return ToneBetween(left, hz, 0.05, 0.1);
    }

    uint32_t m_mark = 0;
    SoundOutput m_output;
    std::unique_ptr<FrontendSoundEvents> m_sounds;
};

TEST_F(FrontendSoundEventsTest, EverySoundIsAnEventOfTheBank)
{
    for (int i = 0; i < kFrontEndSoundMenuMax; ++i)
    {
        Audio::PlaybackEvent* event = m_sounds->GetSoundEvent(static_cast<FrontEndSounds>(i));
        ASSERT_NE(event, nullptr) << i;
        EXPECT_GE(event->m_handle, 0) << g_pFrontEndMenuSounds[i];
    }
    EXPECT_NE(m_sounds->GetSamplePlayer(), nullptr);
}

TEST_F(FrontendSoundEventsTest, EachSoundPlaysItsOwnEvent)
{
    struct Case
    {
        FrontEndSounds sound;
        double hz;
    } cases[] = {
        {kSoundRollover, 300.0},
        {kSoundGameplayBoxExpands, 750.0},
        {kBoxExpand1, 750.0}, // the same event as the one above
        {kSoundMusicVocalCoachStart, 2475.0},
        {kSoundWipeTransIdleModeOmraSkin, 3725.0},
        {kSoundPartToSingEnter, 4025.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(g_pFrontEndMenuSounds[c.sound]);
        m_sounds->PlaySound(c.sound);
        std::vector<float> left = m_output.Listen(0.1);
        Audio::SoundInterface::Instance().UpdateSound();
        const double own = ToneBetween(left, c.hz, 0.0, 0.1);
        EXPECT_GT(own, 0.05);
        // The neighbouring events, 25 Hz either side, are not what sounds.
        EXPECT_GT(own, 4.0 * ToneBetween(left, c.hz + 25.0, 0.0, 0.1));
        EXPECT_GT(own, 4.0 * ToneBetween(left, c.hz - 25.0, 0.0, 0.1));
        m_sounds->StopAllSoundEvents();
        Heard(c.hz);
        EXPECT_LT(Heard(c.hz), 0.02);
    }
}

TEST_F(FrontendSoundEventsTest, InvalidPlaysNothing)
{
    m_sounds->PlaySound(kFrontEndSoundInvalid);
    std::vector<float> left = m_output.Listen(0.2);
    EXPECT_LT(RmsBetween(left, 0.0, 0.2), 1e-4);
}

TEST_F(FrontendSoundEventsTest, PauseAllHoldsTheLoopAndUnpauseLetsItGoOn)
{
    const double hz = 1950.0; // MainMenu_Loop's pitch
    m_sounds->PlaySound(kSoundMenuLoop);
    ASSERT_GT(Heard(hz), 0.05);
    struct Step
    {
        const char* name;
        void (FrontendSoundEvents::*run)();
        bool heard;
    } steps[] = {
        {"pause all", &FrontendSoundEvents::PauseAllSoundEvents, false},
        {"unpause all", &FrontendSoundEvents::UnPauseAllSoundEvents, true},
        {"stop all", &FrontendSoundEvents::StopAllSoundEvents, false},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        (m_sounds.get()->*step.run)();
        Heard(hz);
        EXPECT_EQ(step.heard, Heard(hz) > 0.05);
    }
}

TEST_F(FrontendSoundEventsTest, BackgroundLoopAndVoicePlaybackWithNothingToDo)
{
    m_sounds->StopBGSoundLoop();
    m_sounds->MuteBGSoundLoop();
    m_sounds->UnMuteBGSoundLoop();
    m_sounds->StopSamplePlayback();
    EXPECT_EQ(m_sounds->m_pBackgroundSound, nullptr);
    EXPECT_EQ(m_sounds->m_PlayerRecordingEvent, nullptr);
}

TEST(FrontendSoundEventsWithoutBank, CreatesNothing)
{
    FrontendSoundEvents sounds;
    sounds.CreateSoundEvents();
    sounds.PlaySound(kSoundRollover);
    EXPECT_EQ(sounds.GetSoundEvent(kSoundRollover), nullptr);
    EXPECT_EQ(sounds.GetSamplePlayer(), nullptr);
}
}
} // namespace frontend_sound_events_test
