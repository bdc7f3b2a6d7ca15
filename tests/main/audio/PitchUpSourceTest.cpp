#include "main/audio/PitchUpSource.h"

#include "support/main/ScriptedAudioSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

namespace
{

std::vector<float> Ramp(unsigned long count, float first = 0.0f)
{
    std::vector<float> ramp(count);
    std::iota(ramp.begin(), ramp.end(), first);
    return ramp;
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

// However the stream is cut into blocks, output k is input sample ceil(k x factor): a skip that
// runs past a block's end goes on in the next, so the rate never depends on the block size.
TEST(PitchUpSourceTest, TheDetectionFactorTakesTheSameSamplesWhateverTheBlocks)
{
    const float factor = 48000.0f / 2756.25f;
    const unsigned long total = 48000;
    std::vector<unsigned long> randomSizes;
    std::mt19937 random(3);
    std::uniform_int_distribution<unsigned long> size(0, 1600);
    for (unsigned long sum = 0; sum < total; sum += randomSizes.back())
    {
        randomSizes.push_back(size(random));
    }
    const std::vector<unsigned long> patterns[] = {{800}, {960}, {512}, {441}, {1}, {17}, {18}, randomSizes};

    std::vector<float> expected;
    for (unsigned long k = 1; std::ceil(k * static_cast<double>(factor)) < total; ++k)
    {
        expected.push_back(static_cast<float>(std::ceil(k * static_cast<double>(factor))));
    }
    for (const std::vector<unsigned long>& pattern : patterns)
    {
        auto* leaf = new ScriptedAudioSource();
        int blocks = 0;
        for (unsigned long start = 0; start < total; ++blocks)
        {
            const unsigned long count = std::min(pattern[blocks % pattern.size()], total - start);
            leaf->Queue(Ramp(count, static_cast<float>(start)));
            start += count;
        }
        Audio::PitchUpSource pitchUp(*leaf, 256, factor);
        std::vector<float> taken;
        for (int block = 0; block < blocks; ++block)
        {
            pitchUp.Update(1.0f / 60);
            const std::vector<float> values = Values(pitchUp);
            taken.insert(taken.end(), values.begin(), values.end());
        }
        EXPECT_EQ(expected, taken) << "first block size " << pattern[0];
    }
    EXPECT_EQ(2756u, expected.size()); // one second of 48 kHz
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
