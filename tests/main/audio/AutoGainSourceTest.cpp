#include "main/audio/AutoGainSource.h"

#include "support/main/ScriptedAudioSource.h"

#include <gtest/gtest.h>

namespace
{

const float kFrame = 1.0f / 60.0f;

struct GainFixture
{
    explicit GainFixture(float maxGain = Audio::AutoGainSource::MAX_GAIN,
                         Audio::AutoGainSource::Clipping clipping = Audio::AutoGainSource::Clipping::kHard)
        : leaf(new ScriptedAudioSource()), gain(*leaf, 64, maxGain, clipping)
    {
    }

    void Feed(const std::vector<float>& block)
    {
        leaf->Queue(block);
        gain.Update(kFrame);
    }

    ScriptedAudioSource* leaf;
    Audio::AutoGainSource gain;
};

TEST(AutoGainSourceTest, GainFollowsTheLevelOfEachBlock)
{
    const std::vector<float> quiet(32, 0.1f);     // mean square 0.01
    const std::vector<float> middling(32, 0.25f); // at gain 2, mean square 0.25: neither quiet nor loud
    const std::vector<float> loud(32, 0.9f);

    GainFixture f;
    f.Feed(quiet);
    EXPECT_FLOAT_EQ(1.0f + 5.0f * kFrame, f.gain.m_gain); // one 60 Hz frame already passes 0.01 s
    for (int frame = 1; frame < 12; ++frame)
    {
        f.Feed(quiet);
    }
    EXPECT_NEAR(2.0f, f.gain.m_gain, 1e-5f);
    f.Feed(middling);
    EXPECT_NEAR(2.0f, f.gain.m_gain, 1e-5f);
    f.Feed(loud);
    EXPECT_NEAR(1.6f, f.gain.m_gain, 1e-5f); // cut by a fifth at once
    f.Feed(loud);
    f.Feed(loud);
    EXPECT_NEAR(1.024f, f.gain.m_gain, 1e-5f);
    f.Feed(loud);
    EXPECT_FLOAT_EQ(1.0f, f.gain.m_gain); // never below the minimum
}

// The gain applies from the next block on; a played sound is clipped at full scale, while a reader that only
// analyses the samples gets them unclipped, however far the gain takes them.
TEST(AutoGainSourceTest, GainAppliesToTheNextBlockAndOnlyAPlayedSoundIsClipped)
{
    struct Case
    {
        Audio::AutoGainSource::Clipping clipping;
        float second, third; // -0.5 and 0.2 at a gain of 8
    };
    for (const Case& c : {Case{Audio::AutoGainSource::Clipping::kHard, -1.0f, 1.0f},
                          Case{Audio::AutoGainSource::Clipping::kNone, -4.0f, 1.6f}})
    {
        GainFixture f(Audio::AutoGainSource::MAX_GAIN, c.clipping);
        for (int frame = 0; frame < 200; ++frame)
            f.Feed(std::vector<float>(16, 0.01f));
        EXPECT_FLOAT_EQ(8.0f, f.gain.m_gain);
        f.Feed({0.01f, -0.5f, 0.2f});
        ASSERT_EQ(3u, f.gain.NumValues());
        EXPECT_FLOAT_EQ(0.08f, f.gain.GetValues()[0]);
        EXPECT_FLOAT_EQ(c.second, f.gain.GetValues()[1]);
        EXPECT_FLOAT_EQ(c.third, f.gain.GetValues()[2]);
        EXPECT_FLOAT_EQ((0.08f * 0.08f + c.second * c.second + c.third * c.third) / 3.0f, f.gain.m_loudness);
    }
}

// Quiet input on its own rises to the usual ceiling; past it the gain climbs only as the owner asks, eight times as
// fast, up to the owner's ceiling, and stays there while the input stays quiet. The ceiling never falls under the
// minimum gain.
TEST(AutoGainSourceTest, QuietInputRisesToTheUsualCeilingAndPastItOnlyAsTheOwnerAsks)
{
    const std::vector<float> quiet(16, 0.005f); // -46 dBFS: quiet even at the highest ceiling
    const struct
    {
        float ceiling;
        float alone;    // held after quiet input on its own
        float oneFrame; // once the owner has asked to climb for one 60 Hz frame
        float climbed;  // held once the owner has asked to climb for a second
    } cases[] = {{8.0f, 8.0f, 8.0f, 8.0f}, {32.0f, 8.0f, 8.0f + 40.0f * kFrame, 32.0f}, {0.5f, 1.0f, 1.0f, 1.0f}};
    for (const auto& c : cases)
    {
        GainFixture f(c.ceiling);
        for (int frame = 0; frame < 60 * 8; ++frame)
            f.Feed(quiet);
        EXPECT_FLOAT_EQ(c.alone, f.gain.m_gain) << c.ceiling;
        f.gain.ClimbPastUsualCeiling(kFrame);
        EXPECT_FLOAT_EQ(c.oneFrame, f.gain.m_gain) << c.ceiling;
        for (int frame = 0; frame < 60; ++frame)
        {
            f.Feed(quiet);
            f.gain.ClimbPastUsualCeiling(kFrame);
        }
        EXPECT_FLOAT_EQ(c.climbed, f.gain.m_gain) << c.ceiling;
        f.Feed(quiet);
        EXPECT_FLOAT_EQ(0.005f * c.climbed, f.gain.GetValues()[0]) << c.ceiling;
    }
}

TEST(AutoGainSourceTest, AnEmptyBlockIsNeitherQuietNorLoud)
{
    GainFixture f;
    f.Feed(std::vector<float>(8, 0.9f));
    f.Feed(std::vector<float>(8, 0.01f));
    const float gain = f.gain.m_gain;

    f.Feed({});
    EXPECT_EQ(0u, f.gain.NumValues());
    EXPECT_EQ(gain, f.gain.m_gain);
    EXPECT_FLOAT_EQ(0.0001f, f.gain.m_loudness); // kept from the last block with samples

    // The quiet spell restarts: half a millisecond of quiet is not enough to raise the gain.
    f.leaf->Queue(std::vector<float>(8, 0.01f));
    f.gain.Update(0.0005f);
    EXPECT_EQ(gain, f.gain.m_gain);
}

TEST(AutoGainSourceTest, LevelIsJudgedOnEveryEighthSample)
{
    // Loud on samples 0 and 8 only: the judged level is loud although the block is mostly quiet.
    std::vector<float> block(16, 0.0f);
    block[0] = 1.0f;
    block[8] = 1.0f;
    GainFixture f;
    for (int frame = 0; frame < 12; ++frame)
    {
        f.Feed(std::vector<float>(16, 0.01f));
    }
    const float raised = f.gain.m_gain;
    f.Feed(block);
    EXPECT_FLOAT_EQ(raised * 0.8f, f.gain.m_gain);
}

} // namespace
