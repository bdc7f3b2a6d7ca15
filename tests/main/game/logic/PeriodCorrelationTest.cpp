#include "main/game/logic/PeriodCorrelation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace
{

const unsigned long kWindowSamples = 256;
const float kDetectionHz = 2756.25f;

// A fundamental and, where the rate holds it, its second harmonic.
std::vector<float> RepeatingTone(float frequency)
{
    const float second = 2.0f * frequency < 0.5f * kDetectionHz ? 0.2f : 0.0f;
    std::vector<float> samples(kWindowSamples);
    for (unsigned long n = 0; n < kWindowSamples; ++n)
        samples[n] = 0.3f * std::sin(6.2831853f * frequency * n / kDetectionHz) +
                     second * std::sin(6.2831853f * 2.0f * frequency * n / kDetectionHz + 1.0f);
    return samples;
}

std::vector<float> GaussianNoise()
{
    std::mt19937 random(7);
    std::normal_distribution<float> gauss(0.0f, 0.1f);
    std::vector<float> samples(kWindowSamples);
    for (float& sample : samples)
        sample = gauss(random);
    return samples;
}

// A voiced window repeats at its period, from a low bass note to C6; noise and silence do not, and a
// period the window cannot hold twice says nothing.
TEST(PeriodCorrelationTest, AToneRepeatsAtItsPeriodAndNoiseDoesNot)
{
    for (float frequency : {82.4f, 220.0f, 440.0f, 660.0f, 1046.5f})
    {
        const std::vector<float> tone = RepeatingTone(frequency);
        EXPECT_GT(Audio::PeriodCorrelation(tone.data(), kWindowSamples, kDetectionHz / frequency), 0.9f) << frequency;
    }
    const std::vector<float> noise = GaussianNoise();
    for (float frequency : {82.4f, 220.0f, 660.0f})
        EXPECT_LT(Audio::PeriodCorrelation(noise.data(), kWindowSamples, kDetectionHz / frequency), 0.3f) << frequency;
    const std::vector<float> silence(kWindowSamples, 0.0f);
    EXPECT_EQ(Audio::PeriodCorrelation(silence.data(), kWindowSamples, 10.0f), 0.0f);
    const std::vector<float> tone = RepeatingTone(10.0f);
    EXPECT_EQ(Audio::PeriodCorrelation(tone.data(), kWindowSamples, kDetectionHz / 10.0f), 0.0f);
}

// White noise rung through one resonance, as a whisper's formant rings: it repeats for a while near that frequency.
std::vector<float> RingingNoise(float frequency, float width)
{
    const float pi = 3.14159265f;
    const float r = std::exp(-pi * width / kDetectionHz);
    const float a1 = -2.0f * r * std::cos(2.0f * pi * frequency / kDetectionHz), a2 = r * r;
    std::vector<float> samples = GaussianNoise();
    float y1 = 0.0f, y2 = 0.0f;
    for (float& sample : samples)
    {
        const float y = sample - a1 * y1 - a2 * y2;
        y2 = y1;
        y1 = y;
        sample = y;
    }
    return samples;
}

// A high note under white noise nearly as loud as it repeats too poorly for the plain correlation to call it a voice,
// yet it is far more alike a whole number of periods on than half a period further; noise alone, even rung through a
// whisper's resonance at the note, is not.
TEST(PeriodCorrelationTest, AToneInNoiseStandsOutAgainstHalfAPeriodOnAndNoiseDoesNot)
{
    for (float frequency : {700.0f, 880.0f, 1046.5f})
    {
        const float period = kDetectionHz / frequency;
        std::vector<float> voice(kWindowSamples);
        const std::vector<float> noise = GaussianNoise();
        for (unsigned long n = 0; n < kWindowSamples; ++n) // the noise 2.5 dB under the tone
            voice[n] = 0.19f * std::sin(6.2831853f * n / period) + noise[n];
        EXPECT_LT(Audio::PeriodCorrelation(voice.data(), kWindowSamples, period), 0.7f) << frequency;
        const std::vector<float> whisper = RingingNoise(frequency, 80.0f);
        for (float settledLag : {32.0f, 64.0f})
        {
            EXPECT_GT(Audio::PeriodContrast(voice.data(), kWindowSamples, period, settledLag), 0.9f) << frequency;
            EXPECT_LT(Audio::PeriodContrast(whisper.data(), kWindowSamples, period, settledLag), 0.6f) << frequency;
            EXPECT_LT(Audio::PeriodContrast(noise.data(), kWindowSamples, period, settledLag), 0.6f) << frequency;
        }
    }
    const std::vector<float> tone = RepeatingTone(10.0f);
    EXPECT_EQ(Audio::PeriodContrast(tone.data(), kWindowSamples, kDetectionHz / 10.0f, 32.0f), 0.0f);
}

} // namespace
