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

} // namespace
