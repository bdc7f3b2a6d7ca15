/*
 * Checks a filter that thins a stream of samples by a factor that need not be whole. Scripted
 * blocks go in, each Update consumes one, and the tests compare exactly which samples come out.
 * The main rule is that the distance still to skip carries over from block to block, so the
 * cutting of the stream does not matter. The later tests turn on band limiting and measure with
 * sines how much of a frequency gets through.
 */
#include "main/audio/PitchUpSource.h"

#include "support/main/ScriptedAudioSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

namespace
{

// Each value is its own position in the stream, so an output value tells which input sample was
// taken. Floats hold whole numbers of this size exactly, which allows comparison without a
// tolerance.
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
    // The first sample is taken after a full skip, so index 0 is left out and 16 to 784 give 49
    // values. The next one due is 800, which is index 0 of the second block; that is why the
    // second update gives 50.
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
    // The fixed seed gives the same sizes on every run. A size may be 0, so empty blocks can
    // occur, and the sum may pass the total, which the loop that queues the blocks cuts off.
    for (unsigned long sum = 0; sum < total; sum += randomSizes.back())
    {
        randomSizes.push_back(size(random));
    }
    // Each pattern repeats until the second is used up. The factor is about 17.4, so blocks of 1
    // and 17 are shorter than one skip and a skip must span several blocks, while 18 is just
    // longer.
    const std::vector<unsigned long> patterns[] = {{800}, {960}, {512}, {441}, {1}, {17}, {18}, randomSizes};

    std::vector<float> expected;
    // The products are formed in double so that rounding does not move a ceiling late in the
    // stream. The first is 17.41, which gives sample 18.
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
    // The output is full after 3 and 6, so the sample at 9 is dropped with the rest of the block.
    // The next block starts with a whole skip of 3, not with what was left over.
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
    // The same samples as if this block had come first: the empty one used up none of the skip.
    EXPECT_EQ((std::vector<float>{2, 4, 6}), Values(pitchUp));
}

// The detection chain's rate: what lies above its half would fold back below the sung notes.
const float kDetectionFactor = 48000.0f / 2756.25f;

// The RMS of a sine of that frequency at 48 kHz after the band-limited detection resampler, against the input's.
float PassedShare(float frequency, const std::vector<unsigned long>& blocks, std::vector<float>* taken = nullptr)
{
    auto* leaf = new ScriptedAudioSource();
    unsigned long start = 0;
    for (unsigned long count : blocks)
    {
        std::vector<float> block(count);
        for (unsigned long i = 0; i < count; ++i)
            block[i] = std::sin(6.2831853f * frequency * static_cast<float>(start + i) / 48000.0f);
        leaf->Queue(block);
        start += count;
    }
    Audio::PitchUpSource pitchUp(*leaf, 4096, kDetectionFactor, Audio::PitchUpSource::Smoothing::kBandLimit);
    double power = 0.0;
    unsigned long kept = 0;
    for (size_t block = 0; block < blocks.size(); ++block)
    {
        pitchUp.Update(1.0f / 60);
        const std::vector<float> values = Values(pitchUp);
        if (taken)
            taken->insert(taken->end(), values.begin(), values.end());
        // Left out of the power only; the samples were already added to taken, so a comparison of
        // two streams covers the start as well.
        if (block == 0)
            continue; // the filter fills up
        for (float v : values)
            power += static_cast<double>(v) * v;
        kept += values.size();
    }
    // A sine of amplitude 1 has a mean square of 0.5, so doubling the mean before the root makes
    // an untouched sine come out as 1.
    return static_cast<float>(std::sqrt(2.0 * power / static_cast<double>(kept)));
}

// At a PC microphone's 48 kHz a high note's overtones fold back below it unless they are filtered out before samples
// are dropped; the sung notes themselves pass whole.
TEST(PitchUpSourceTest, BandLimitingKeepsTheSungNotesAndRemovesWhatWouldFoldBack)
{
    // A frequency above half the output rate, about 1378 Hz, folds back to the rate minus itself:
    // 2093 Hz would appear at 2756 - 2093 = 663 Hz, close to E5. Those rows must all but vanish,
    // while the three notes below the half must keep nearly their full level.
    const struct
    {
        const char* what;
        float frequency;
        float leastShare;
        float mostShare;
    } cases[] = {
        {"E2", 82.4f, 0.95f, 1.07f},
        {"A4", 440.0f, 0.95f, 1.07f},
        {"C6, the highest note", 1046.5f, 0.94f, 1.07f},
        {"C6's 2nd harmonic, would read E5", 2093.0f, 0.0f, 1e-3f},
        {"E5's 3rd harmonic, would read G5", 1979.0f, 0.0f, 1e-3f},
        {"G5's 3rd harmonic, would read G4", 2352.0f, 0.0f, 1e-3f},
        {"G5's 4th harmonic, would read F#4", 3136.0f, 0.0f, 1e-3f},
        {"a sibilant at 6 kHz", 6000.0f, 0.0f, 1e-3f},
    };
    for (const auto& c : cases)
    {
        const float share = PassedShare(c.frequency, std::vector<unsigned long>(30, 800));
        EXPECT_GE(share, c.leastShare) << c.what;
        EXPECT_LE(share, c.mostShare) << c.what;
    }
}

TEST(PitchUpSourceTest, BandLimitingGivesTheSameSamplesWhateverTheBlocks)
{
    std::vector<float> even;
    PassedShare(900.0f, std::vector<unsigned long>(30, 800), &even);
    std::vector<float> uneven;
    // These sizes also add up to 24000 samples, as 30 blocks of 800 do, and the sine's phase
    // follows the position in the stream. The results must match exactly, which the filter can
    // only achieve by carrying its history across blocks, including the empty one.
    PassedShare(900.0f, {1, 17, 1600, 441, 0, 5000, 960, 512, 800, 800, 800, 800, 800, 800, 800, 800, 9069}, &uneven);
    EXPECT_EQ(even, uneven);
}

TEST(PitchUpSourceTest, WithoutSlowingTheStreamBandLimitingLeavesTheSamples)
{
    auto* leaf = new ScriptedAudioSource();
    leaf->Queue(Ramp(10));
    Audio::PitchUpSource pitchUp(*leaf, 16, 1.0f, Audio::PitchUpSource::Smoothing::kBandLimit);
    pitchUp.Update(0.0f);
    // At a factor of 1 only sample 0 is skipped, and the others come out unfiltered, as the exact
    // match shows.
    EXPECT_EQ(Ramp(9, 1.0f), Values(pitchUp));
}

} // namespace
