/*
 * Exercises Audio::SoundInterface, the game's sound facade, from start-up to shutdown. The fixture
 * puts a small test bank on a scratch disc under the name the event test loads, and Level mixes a
 * stretch of output, updates the sound and measures one tone in what was mixed. The tests cover
 * repeated init and destroy, the frame-rate figure, and events played, paused and stopped.
 * InitSound has to come before UpdateSound, which otherwise stops the program.
 */
#include "main/audio/SoundInterface.h"

#include "host/clock/Clock.h"
#include "libs/VantoSound/SoundEventResource.h"
#include "libs/VantoSound/VantoSoundCue.h"
#include "libs/VantoSound/VantoSoundEvent.h"
#include "libs/VantoSound/VantoSoundSystem.h"
#include "libs/vantoThreads/vtimer.h"
#include "main/memory/AssetMemory.h"
#include "support/host/ScratchDisc.h"
#include "support/host/SoundOutput.h"
#include "support/host/TestSoundBank.h"

#include <gtest/gtest.h>

namespace
{
using VantoSound::SoundSystemStateInitialised;
using VantoSound::VantoSoundSystem;

// The facade as start-up makes it, on a disc that holds the small test bank as the front end's bank.
class SoundInterfaceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitAssetMemory();
        m_mark = PlaceAssetMemoryWaterMark();
        std::vector<uint8_t> bank = host::WriteBank(SmallSoundBank());
        m_disc.Write("sound/banks/Trillo.fev", std::string(bank.begin(), bank.end()));
    }
    void TearDown() override
    {
        // Also runs for tests that never started the sound or have already destroyed it, so it
        // counts on a repeated destroy doing nothing.
        m_sound.DestroySound();
        RestoreAssetMemoryWaterMark(m_mark);
    }
    // One frame of the loop: the output mixes it, then sound updates.
    double Level(double hz)
    {
        // The output is mixed before the update, and the first 0.05 s is left out of the measure.
        std::vector<float> heard = m_output.Listen(0.2);
        m_sound.UpdateSound();
        return ToneBetween(heard, hz, 0.05, 0.2);
    }

    uint32_t m_mark = 0;
    SoundOutput m_output;
    ScratchDisc m_disc;
    Audio::SoundInterface m_sound;
};

TEST_F(SoundInterfaceTest, DestroyIsHarmlessBeforeInitAndTwice)
{
    m_sound.DestroySound();
    EXPECT_FALSE(Audio::SoundInterface::IsInitialised());
    for (int round = 0; round < 2; ++round)
    {
        m_sound.InitSound();
        EXPECT_TRUE(Audio::SoundInterface::IsInitialised());
        EXPECT_EQ(SoundSystemStateInitialised, VantoSoundSystem::Instance().GetSoundSystemState());
        EXPECT_NE(nullptr, g_fmod);
        m_sound.DestroySound();
        m_sound.DestroySound();
        EXPECT_FALSE(Audio::SoundInterface::IsInitialised());
        EXPECT_NE(SoundSystemStateInitialised, VantoSoundSystem::Instance().GetSoundSystemState());
    }
}

TEST_F(SoundInterfaceTest, FrameRateIsTheMeanUpdateRate)
{
    struct Case
    {
        std::vector<uint64_t> frameMicros;
        // Updates divided by total time: 16667 + 33333 us is 0.05 s for two updates, so 40, where
        // averaging 60 and 30 would give 45.
        unsigned int rate;
    } cases[] = {{{16667}, 60}, {{16667, 33333}, 40}, {{20000, 20000, 20000}, 50}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rate);
        // A facade of its own for each case, so that its update count starts from zero.
        Audio::SoundInterface sound;
        sound.InitSound();
        ResetTimerForTests();
        InitTimer();
        for (uint64_t micros : c.frameMicros)
        {
            host::Clock().AdvanceMicroseconds(micros);
            TickTimer();
            sound.UpdateSound();
        }
        EXPECT_EQ(c.rate, sound.m_frameRate);
        EXPECT_EQ(c.frameMicros.size(), sound.m_numUpdates);
        sound.DestroySound();
    }
}

// The death test runs the call in a child process and looks for the name in the assertion's
// message.
TEST_F(SoundInterfaceTest, UpdateBeforeInitStops) { EXPECT_DEATH(m_sound.UpdateSound(), "m_initialised"); }

// The front end's use: its bank, an event per sound, played, paused and resumed one by one or all together. An
// event the bank lacks is ignored by every operation.
TEST_F(SoundInterfaceTest, FrontEndEventsPlayPauseAndResume)
{
    m_sound.InitSound();
    VantoSound::SoundEventResource bank("Trillo", -1);
    ASSERT_TRUE(m_sound.LoadBank(&bank));
    VantoSound::VantoSoundEvent hum, missing;
    hum.CreateSoundEvent(&bank, "Hum", nullptr);
    missing.CreateSoundEvent(&bank, "Missing", nullptr);
    VantoSound::VantoSoundCue humCue, missingCue;
    std::unique_ptr<Audio::PlaybackEvent> humEvent(m_sound.CreateSoundEvent(&hum, &humCue));
    std::unique_ptr<Audio::PlaybackEvent> missingEvent(m_sound.CreateSoundEvent(&missing, &missingCue));
    ASSERT_GE(humEvent->m_handle, 0);
    EXPECT_EQ(-1, missingEvent->m_handle);

    struct Step
    {
        const char* name;
        void (*run)(Audio::SoundInterface&, Audio::PlaybackEvent*);
        bool heard;
    } steps[] = {
        {"play", [](Audio::SoundInterface& s, Audio::PlaybackEvent* e) { s.Play(e); }, true},
        {"pause all", [](Audio::SoundInterface& s, Audio::PlaybackEvent*) { s.PauseSound(); }, false},
        {"resume all", [](Audio::SoundInterface& s, Audio::PlaybackEvent*) { s.ResumeSound(); }, true},
        {"pause", [](Audio::SoundInterface& s, Audio::PlaybackEvent* e) { s.Pause(e); }, false},
        {"unpause", [](Audio::SoundInterface& s, Audio::PlaybackEvent* e) { s.UnPause(e); }, true},
        {"stop", [](Audio::SoundInterface& s, Audio::PlaybackEvent* e) { s.Stop(e, VantoSound::SoundStopImmediate); },
         false},
    };
    // Order matters: each step starts from the state the one before it left.
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        step.run(m_sound, missingEvent.get());
        step.run(m_sound, humEvent.get());
        // This result is dropped, because its output was mixed before the first sound update that
        // follows the step; the second call measures.
        Level(800.0);
        EXPECT_EQ(step.heard, Level(800.0) > 0.1);
    }
    // The cue is given back while its bank is still loaded.
    hum.UnCue(&humCue, humEvent->m_handle);
    bank.Unload();
}
}
