#pragma once

#include "host/clock/Clock.h"
#include "host/mic/MicService.h"
#include "host/mic/MicTestWav.h"
#include "libs/vantoThreads/vtimer.h"
#include "main/audio/SoundInterface.h"
#include "main/memory/AssetMemory.h"
#include "main/microphone/MicFactoryWiiLogitech.h"
#include "main/microphone/NewMic.h"
#include "main/savegame/SaveGameManager.h"
#include "support/host/HeldMicSamples.h"
#include "support/host/SoundOutput.h"

#include <gtest/gtest.h>

#include <cmath>

// Sound started through the game's facade over the null output and the program's microphone factory fed from WAV samples, all driven a
// frame of 1/60 s at a time: microphone feed, factory, then whatever the test runs, then the output.
class SingerTest : public ::testing::Test
{
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    // A voice of `seconds` at 48 kHz: a tone of `before` Hz (none when 0), then one of `hz` from `onset` on.
    static std::vector<short> Voice(double before, double hz, double amplitude, double onset, double seconds)
    {
        std::vector<short> samples(static_cast<size_t>(seconds * 48000.0));
        for (size_t i = 0; i < samples.size(); ++i)
        {
            const double f = i < static_cast<size_t>(onset * 48000.0) ? before : hz;
            samples[i] = static_cast<short>(std::lround(amplitude * 32767.0 * std::sin(2.0 * M_PI * f * i / 48000.0)));
        }
        return samples;
    }
    // Starts the sound system and microphones; a microphone without samples is unplugged. Saved volume steps as given.
    void StartSingers(const std::vector<short>& mic0, const std::vector<short>& mic1, int step0, int step1)
    {
        InitAssetMemory();
        m_mark = PlaceAssetMemoryWaterMark();
        m_sound.InitSound();
        host::StartMics(std::unique_ptr<host::MicService>(new host::MicService(Input(mic0), Input(mic1))));
        static std::vector<Audio::NewMicFactory*> s_factories; // microphones are never deleted
        s_factories.push_back(new Audio::MicFactoryWiiLogitech());
        m_previousFactory = Audio::ReplaceNewMicFactoryForTests(s_factories.back());
        SaveGameManager::Create();
        SetSaved(SaveGameManager::kMicrophone1Volume, step0);
        SetSaved(SaveGameManager::kMicrophone2Volume, step1);
        Audio::GetNewMicFactory()->Update(0.0f);
        ResetTimerForTests();
        InitTimer();
    }
    void TearDown() override
    {
        Audio::ReplaceNewMicFactoryForTests(m_previousFactory);
        host::StopMics();
        delete SaveGameManager::m_pInstance;
        SaveGameManager::m_pInstance = nullptr;
        m_sound.DestroySound();
        RestoreAssetMemoryWaterMark(m_mark);
        // The frame timer ran on this test's clock: the next test starts it afresh.
        ResetTimerForTests();
    }
    static void SetSaved(SaveGameManager::PropertyId id, int step)
    {
        static_cast<SaveGamePropertyInt*>(SaveGameManager::m_pInstance->GetProperty(id))->m_value = step;
    }
    // One frame: the microphones are read, `step` runs, then the output mixes the frame. Answers what was heard.
    template <typename Step>
    std::vector<float> Frame(Step step)
    {
        m_nowUs += m_micStepUs;
        host::Clock().AdvanceMicroseconds(16667);
        TickTimer();
        Audio::GetNewMicFactory()->Update(static_cast<float>(kFrame));
        step();
        return m_output.Listen(kFrame);
    }
    // Runs frames for a while and answers everything heard.
    template <typename Step>
    std::vector<float> Run(double seconds, Step step)
    {
        std::vector<float> heard;
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i)
        {
            std::vector<float> frame = Frame(step);
            heard.insert(heard.end(), frame.begin(), frame.end());
        }
        return heard;
    }

    SoundOutput m_output;
    Audio::SoundInterface m_sound;
    uint32_t m_mark = 0;
    long long m_nowUs = 0;
    long long m_micStepUs = 16667; // microphone time per frame; 0 stalls the capture

private:
    std::unique_ptr<host::MicInput> Input(const std::vector<short>& samples)
    {
        if (samples.empty())
            return nullptr;
        return std::unique_ptr<host::MicInput>(
            new host::WavFedInput(HeldMicSamples::Of(samples), host::MicSpec(), [this] { return m_nowUs; }));
    }

    Audio::NewMicFactory* m_previousFactory = nullptr;
};
