#include "main/audio/PitchUpSource.h"

#include "support/ScriptedAudioSource.h"

#include <gtest/gtest.h>

#include <numeric>

namespace
{

std::vector<float> Ramp(unsigned long count, float first = 0.0f)
{
    std::vector<float> ramp(count);
    std::iota(ramp.begin(), ramp.end(), first);
    return ramp;
}

std::vector<float> Values(const Audio::AudioSource& source)
{
    return std::vector<float>(source.GetValues(), source.GetValues() + source.NumValues());
}

TEST(PitchUpSourceTest, FactorSixteenTakesFortyNineThenFiftyOfEachEightHundred)
{
    auto* leaf = new ScriptedAudioSource();
    leaf->Queue(Ramp(800));
    leaf->Queue(Ramp(800));
    Audio::PitchUpSource pitchUp(*leaf, 256, 16.0f);

    pitchUp.Update(1.0f / 60);
    std::vector<float> expected;
    for (int index = 16; index <= 784; index += 16)
    {
        expected.push_back(static_cast<float>(index));
    }
    EXPECT_EQ(expected, Values(pitchUp));

    pitchUp.Update(1.0f / 60);
    expected.insert(expected.begin(), 0.0f);
    EXPECT_EQ(expected, Values(pitchUp));
}

TEST(PitchUpSourceTest, DetectionFactorCarriesItsFractionButLosesTheOvershootAtBlockEnds)
{
    const float factor = 48000.0f / 2756.25f;
    auto* leaf = new ScriptedAudioSource();
    for (int block = 0; block < 3; ++block)
    {
        leaf->Queue(Ramp(800));
    }
    Audio::PitchUpSource pitchUp(*leaf, 256, factor);

    pitchUp.Update(1.0f / 60);
    ASSERT_EQ(45u, pitchUp.NumValues());
    EXPECT_EQ(18.0f, pitchUp.GetValues()[0]); // ceil(17.41)
    EXPECT_EQ(35.0f, pitchUp.GetValues()[1]); // the fraction carries: 2 x 17.41 = 34.83

    // Every later block restarts on its first sample, so 46 samples a frame, not 45.94.
    pitchUp.Update(1.0f / 60);
    EXPECT_EQ(46u, pitchUp.NumValues());
    EXPECT_EQ(0.0f, pitchUp.GetValues()[0]);
    pitchUp.Update(1.0f / 60);
    EXPECT_EQ(46u, pitchUp.NumValues());
}

TEST(PitchUpSourceTest, AFullOutputKeepsItsSkipForTheNextBlock)
{
    auto* leaf = new ScriptedAudioSource();
    leaf->Queue(Ramp(10));
    leaf->Queue(Ramp(10, 100.0f));
    Audio::PitchUpSource pitchUp(*leaf, 2, 3.0f);

    pitchUp.Update(0.0f);
    EXPECT_EQ((std::vector<float>{3, 6}), Values(pitchUp));
    pitchUp.Update(0.0f);
    EXPECT_EQ((std::vector<float>{103, 106}), Values(pitchUp));
}

TEST(PitchUpSourceTest, AnEmptyBlockYieldsNothing)
{
    auto* leaf = new ScriptedAudioSource();
    leaf->Queue({});
    leaf->Queue(Ramp(8));
    Audio::PitchUpSource pitchUp(*leaf, 16, 2.0f);
    pitchUp.Update(0.0f);
    EXPECT_EQ(0u, pitchUp.NumValues());
    pitchUp.Update(0.0f);
    EXPECT_EQ((std::vector<float>{2, 4, 6}), Values(pitchUp));
}

} // namespace
