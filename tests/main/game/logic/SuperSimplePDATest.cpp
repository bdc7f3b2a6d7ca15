#include "main/game/logic/SuperSimplePDA.h"

#include "FrameFedMic.h"
#include "base/StaticSingleton.h"
#include "main/game/logic/Fourier.h"
#include "main/game/logic/PitchDetection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

// A detector over a hand-made spectrum; its microphone stays silent unless a test feeds it.
struct SpectrumFixture
{
    SpectrumFixture() : powers(256, 0.0f), pda(Mic(), powers.data(), 256, PitchDetection::BinWidth()) {}

    static pitchscan::FrameFedMic& Mic()
    {
        static pitchscan::FrameFedMic* const mic = new pitchscan::FrameFedMic();
        return *mic;
    }

    std::vector<float> powers;
    Audio::SuperSimplePDA pda;
};

TEST(SuperSimplePDATest, BinWidthIsTheDetectionRateOverTheWindow)
{
    EXPECT_NEAR(10.76660f, PitchDetection::BinWidth(), 1e-4f); // 2756.25 / 256
}

TEST(SuperSimplePDATest, LowerPeaksNeedOnlyBeStrongerHigherOnesClearlySo)
{
    const struct
    {
        float power;
        unsigned int index;
        float bestPower;
        unsigned int bestIndex;
        bool better;
    } cases[] = {
        {100.0f, 40, 100.0f, 20, false}, // a tie never wins
        {130.0f, 40, 100.0f, 20, false}, // an overtone at 1.3 times stays behind
        {150.0f, 40, 100.0f, 20, true},  // at 1.5 times it wins
        {144.0f, 40, 100.0f, 20, true},  // 1.44 is enough
        {100.1f, 22, 100.0f, 20, true},  // within 10 % any greater power wins
        {101.0f, 10, 100.0f, 20, true},  // lower bins likewise
        {0.5f, 0, 0.0f, 0, true},        // bin 0 takes part
        {0.0f, 3, 0.0f, 0, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.better, Audio::Better(c.power, c.index, c.bestPower, c.bestIndex))
            << c.power << " at " << c.index << " against " << c.bestPower << " at " << c.bestIndex;
    }
}

TEST(SuperSimplePDATest, PeakIsInterpolatedTowardsTheStrongerNeighbour)
{
    SpectrumFixture f;
    f.powers[39] = 25.0f;
    f.powers[40] = 100.0f;
    f.powers[41] = 25.0f; // a tie picks the upper pair
    f.pda.Calculate();
    EXPECT_NEAR(40.0f + 5.0f / 15.0f, f.pda.GetFundamentalFrequency() / PitchDetection::BinWidth(), 1e-4f);
    EXPECT_FLOAT_EQ(15.0f, f.pda.GetCurrentAmplitude());

    f.powers[39] = 64.0f;
    f.pda.Calculate();
    EXPECT_NEAR(39.0f + 10.0f / 18.0f, f.pda.GetFundamentalFrequency() / PitchDetection::BinWidth(), 1e-4f);
}

TEST(SuperSimplePDATest, OvertoneWinsOnlyWhenClearlyStronger)
{
    SpectrumFixture f;
    f.powers[20] = 100.0f;
    f.powers[40] = 130.0f;
    f.pda.Calculate();
    EXPECT_NEAR(20.0f, f.pda.GetFundamentalFrequency() / PitchDetection::BinWidth(), 1e-4f);
    f.powers[40] = 150.0f;
    f.pda.Calculate();
    EXPECT_NEAR(40.0f, f.pda.GetFundamentalFrequency() / PitchDetection::BinWidth(), 1e-4f);
}

// A window of a voice whose partials have the given strengths, transformed as the detector does.
void VoiceSpectrum(float fundamentalBins, const std::vector<float>& partials, std::vector<float>& powers)
{
    InitPitchTables();
    std::vector<float> window(PitchDetection::kWindow, 0.0f);
    const float kTwoPi = 6.2831853f;
    for (size_t k = 0; k < partials.size(); ++k)
    {
        const float cycles = fundamentalBins * static_cast<float>(k + 1) / PitchDetection::kWindow;
        for (size_t n = 0; n < window.size(); ++n)
            window[n] += 0.1f * partials[k] * std::sin(kTwoPi * cycles * n + 0.7f * k);
    }
    StaticSingleton<Fourier>::Instance().ComputePower(window.data(), powers.data());
}

// A voice's formants lift one of its partials above the others; whichever it is, the fundamental is read, as
// precisely as the strong partial is. A voice loudest on its fundamental reads as before.
TEST(SuperSimplePDATest, AVoiceLoudestOnAnOvertoneIsReadOnItsFundamental)
{
    const struct
    {
        const char* voice;
        float fundamentalBins;
        std::vector<float> partials;
    } cases[] = {
        {"a bass, loudest on the 6th", 7.9f, {0.3f, 0.4f, 0.5f, 0.7f, 0.9f, 1.0f, 0.6f, 0.3f, 0.2f, 0.15f}},
        {"a baritone, loudest on the 5th", 11.2f, {0.3f, 0.4f, 0.5f, 0.8f, 1.0f, 0.5f, 0.2f}},
        {"a tenor, loudest on the 3rd", 14.3f, {0.4f, 0.8f, 1.0f, 0.9f, 0.3f, 0.1f}},
        {"an alto, loudest on the 2nd", 30.6f, {0.5f, 1.0f, 0.4f, 0.1f}},
        {"a soprano, loudest on the fundamental", 40.4f, {1.0f, 0.3f, 0.1f}},
    };
    for (const auto& c : cases)
    {
        SpectrumFixture f;
        VoiceSpectrum(c.fundamentalBins, c.partials, f.powers);
        f.pda.Calculate();
        const float heard = f.pda.GetFundamentalFrequency() / PitchDetection::BinWidth();
        EXPECT_NEAR(0.0f, 1200.0f * std::log2(heard / c.fundamentalBins), 10.0f) << c.voice;
    }
}

// A headset's high-pass leaves a low voice's fundamental faint, but still a partial standing clear of the spectrum
// around it, and the voice is read on it. Where the faint thing under the series stands in a smear as loud as itself
// (the music's chords over a bass note as it starts), the series is not a voice's: the peak reads as itself.
TEST(SuperSimplePDATest, AFaintFundamentalIsReadOnlyWhereItStandsClear)
{
    const float fundamental = 10.2f;
    const std::vector<float> partials = {0.06f, 0.7f, 1.0f, 0.8f, 0.5f, 0.3f, 0.2f};
    for (const bool smeared : {false, true})
    {
        SpectrumFixture f;
        VoiceSpectrum(fundamental, partials, f.powers);
        if (smeared)
        {
            const int at = static_cast<int>(std::lround(fundamental));
            const float level = 0.8f * std::max(f.powers[at - 1], std::max(f.powers[at], f.powers[at + 1]));
            for (int bin = static_cast<int>(0.25f * fundamental); bin <= static_cast<int>(1.75f * fundamental); ++bin)
            {
                if (std::abs(bin - at) > 1)
                    f.powers[bin] = std::max(f.powers[bin], level);
            }
        }
        f.pda.Calculate();
        const float heard = f.pda.GetFundamentalFrequency() / PitchDetection::BinWidth();
        const float expected = smeared ? 3.0f * fundamental : fundamental;
        EXPECT_NEAR(0.0f, 1200.0f * std::log2(heard / expected), 10.0f) << (smeared ? "smeared" : "clear");
    }
}

// The amplitude a lone peak at the strongest bin reads: it and its stronger neighbour.
float PeakAmplitude(const std::vector<float>& powers)
{
    const size_t peak = static_cast<size_t>(std::max_element(powers.begin(), powers.end()) - powers.begin());
    const size_t lower = powers[peak - 1] > powers[peak + 1] ? peak - 1 : peak;
    return std::sqrt(powers[lower]) + std::sqrt(powers[lower + 1]);
}

// The loudness is the voice's, its partials' energy summed, so a voice that spreads its energy over many harmonics
// is as loud as one that keeps it in a few; a pure tone reads its peak's amplitude, which the players' threshold was
// set by.
TEST(SuperSimplePDATest, TheLoudnessIsTheWholeSeriesAndAPureTonesIsItsPeak)
{
    const struct
    {
        const char* voice;
        float fundamentalBins;
        std::vector<float> partials;
    } cases[] = {
        {"a pure tone on E2", 7.65f, {1.0f}},
        {"a pure tone on A3", 20.4f, {1.0f}},
        {"a pure tone between bins", 40.5f, {1.0f}},
        {"a pure tone on C6", 97.2f, {1.0f}},
        {"a bass spread over ten", 7.9f, {0.3f, 0.4f, 0.5f, 0.7f, 0.9f, 1.0f, 0.6f, 0.3f, 0.2f, 0.15f}},
        {"a tenor, loudest on the 3rd", 14.3f, {0.4f, 0.8f, 1.0f, 0.9f, 0.3f, 0.1f}},
        {"an alto, loudest on the 2nd", 30.6f, {0.5f, 1.0f, 0.4f, 0.1f}},
    };
    for (const auto& c : cases)
    {
        SpectrumFixture f;
        VoiceSpectrum(c.fundamentalBins, c.partials, f.powers);
        f.pda.Calculate();
        float energy = 0.0f;
        for (float partial : c.partials)
            energy += partial * partial;
        const float expected = PeakAmplitude(f.powers) * std::sqrt(energy);
        EXPECT_NEAR(expected, f.pda.GetCurrentAmplitude(), (c.partials.size() == 1 ? 1e-4f : 0.12f) * expected)
            << c.voice;
    }
}

TEST(SuperSimplePDATest, SilenceReadsAsOneBinWithNoAmplitude)
{
    SpectrumFixture f;
    f.pda.Calculate();
    EXPECT_FLOAT_EQ(PitchDetection::BinWidth(), f.pda.GetFundamentalFrequency());
    EXPECT_EQ(0.0f, f.pda.GetCurrentAmplitude());

    // A lone DC bin with an empty bin 1 reads as 0 Hz.
    f.powers[0] = 4.0f;
    f.pda.Calculate();
    EXPECT_EQ(0.0f, f.pda.GetFundamentalFrequency());
    EXPECT_FLOAT_EQ(2.0f, f.pda.GetCurrentAmplitude());
}

TEST(SuperSimplePDATest, TopBinsAreClampedInsideTheSpectrum)
{
    SpectrumFixture f;
    f.powers[255] = 9.0f;
    f.powers[254] = 1.0f;
    f.pda.Calculate();
    EXPECT_NEAR(254.0f + 3.0f / 4.0f, f.pda.GetFundamentalFrequency() / PitchDetection::BinWidth(), 1e-4f);
}

} // namespace
