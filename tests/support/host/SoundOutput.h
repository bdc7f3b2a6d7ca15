#pragma once

#include "host/audio/Audio.h"
#include "support/host/TestHost.h"

#include <cstddef>
#include <memory>
#include <vector>

// A fresh null output for one test, its tap on; what it mixes is read back as the left channel.
class SoundOutput
{
public:
    SoundOutput()
    {
        host::StartAudio(std::make_unique<host::AudioService>(host::AudioOutputForm::kNull));
        host::Audio().SetTapEnabled(true);
    }
    ~SoundOutput() { testhost::RestartAudio(); }
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    // Mixes this many seconds and answers them, left channel only.
    std::vector<float> Listen(double seconds)
    {
        host::Audio().Pull(static_cast<size_t>(seconds * host::kAudioSampleRate + 0.5));
        std::vector<float> tap = host::Audio().TakeTap();
        std::vector<float> left(tap.size() / 2);
        for (size_t i = 0; i < left.size(); ++i)
            left[i] = tap[i * 2];
        return left;
    }
};

// Strength of one frequency between two times of a recording at the output rate (Goertzel), as an amplitude.
double ToneBetween(const std::vector<float>& left, double hz, double from, double to);
// Root mean square between two times.
double RmsBetween(const std::vector<float>& left, double from, double to);
