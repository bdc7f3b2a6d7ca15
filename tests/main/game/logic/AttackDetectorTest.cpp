/*
 * Feeds the attack detector hand-made sample blocks and frame times. The detector holds on to the
 * RawBlock it was built with, so a test changes what is heard by calling Set between updates. How
 * loud the block is decides between noise and quiet, and the quiet time gathered over the Update
 * calls decides whether the next sound opens an attack.
 */
#include "main/game/logic/AttackDetector.h"

#include "main/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

const float kFrame = 1.0f / 60.0f;

class RawBlock : public Audio::AudioSource
{
public:
    void Set(const std::vector<float>& block) { m_block = block; }
    void Update(float) override {}
    unsigned long NumValues() const override { return m_block.size(); }
    const float* GetValues() const override { return m_block.data(); }

private:
    std::vector<float> m_block;
};

const std::vector<float> kQuiet(800, 0.04f); // root mean square 0.04
// The root mean square of a constant block is the constant itself, so this lies just above the
// limit of 0.05 and kQuiet just below it.
const std::vector<float> kSung(800, 0.06f);

TEST(AttackDetectorTest, NoiseIsARootMeanSquareAboveOneTwentieth)
{
    RawBlock raw;
    Audio::AttackDetector attack(raw);
    EXPECT_FALSE(attack.Noise()); // no samples
    raw.Set(kQuiet);
    EXPECT_FALSE(attack.Noise());
    raw.Set(kSung);
    EXPECT_TRUE(attack.Noise());

    // Judged on every eighth sample only.
    std::vector<float> sparse(800, 0.0f);
    // 100 of the 800 samples are set. Taken over the whole block the root mean square would be
    // 0.06 / sqrt(8), about 0.021, and count as quiet; over each eighth sample it is 0.06.
    for (std::size_t i = 0; i < sparse.size(); i += 8)
    {
        sparse[i] = 0.06f;
    }
    raw.Set(sparse);
    EXPECT_TRUE(attack.Noise());
}

TEST(AttackDetectorTest, SoundAfterMoreThanAPauseOpensATenthOfASecond)
{
    RawBlock raw;
    Audio::AttackDetector attack(raw);
    raw.Set(kQuiet);
    for (int frame = 0; frame < 24; ++frame) // 0.4 s
    {
        attack.Update(kFrame);
    }
    EXPECT_FALSE(attack.InAttack());

    raw.Set(kSung);
    int framesInAttack = 0;
    for (int frame = 0; frame < 20; ++frame)
    {
        attack.Update(kFrame);
        if (attack.InAttack())
        {
            EXPECT_EQ(framesInAttack, frame) << "the window is one unbroken run from the first sung frame";
            ++framesInAttack;
        }
    }
    // A tenth of a second is six frames of 1/60 s. Rounding in the summed frame times may let a
    // seventh one in.
    EXPECT_GE(framesInAttack, 6);
    EXPECT_LE(framesInAttack, 7);
}

TEST(AttackDetectorTest, APauseOfExactlyThreeTenthsIsNotEnough)
{
    RawBlock raw;
    Audio::AttackDetector attack(raw);
    raw.Set(kQuiet);
    // Doubling 0.15f is exact in binary and gives the float 0.3f itself, so the quiet time lands
    // on the limit, which small frame steps could miss by rounding.
    attack.Update(0.15f);
    attack.Update(0.15f);
    raw.Set(kSung);
    attack.Update(kFrame);
    EXPECT_FALSE(attack.InAttack());

    raw.Set(kQuiet);
    for (int frame = 0; frame < 19; ++frame) // a little over 0.3 s
    {
        attack.Update(kFrame);
    }
    raw.Set(kSung);
    attack.Update(kFrame);
    EXPECT_TRUE(attack.InAttack());
}

TEST(AttackDetectorTest, AMissingBlockCountsAsQuiet)
{
    RawBlock raw;
    Audio::AttackDetector attack(raw);
    // The block has no samples until Set is called. These 20 frames, 0.33 s, must still add up to
    // a pause long enough for an attack.
    for (int frame = 0; frame < 20; ++frame)
    {
        attack.Update(kFrame);
    }
    raw.Set(kSung);
    attack.Update(kFrame);
    EXPECT_TRUE(attack.InAttack());
}

} // namespace
