#include "main/audio/MixerSource.h"

#include "support/main/ScriptedAudioSource.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

// The mixer reads its microphones' blocks before updating them, as microphone adaptors (whose
// update does nothing) allow; these leaves hold one block each until told otherwise.
class HeldBlock : public Audio::AudioSource
{
public:
    void Set(const std::vector<float>& block) { m_block = block; }
    void Update(float) override {}
    unsigned long NumValues() const override { return m_block.size(); }
    const float* GetValues() const override { return m_block.data(); }

private:
    std::vector<float> m_block;
};

class MixerSourceTest : public ::testing::Test
{
protected:
    MixerSourceTest() : m_first(new HeldBlock()), m_second(new HeldBlock())
    {
        Audio::MixerSource::MixerBufferInit();
        m_mixer.reset(new Audio::MixerSource(*m_first, *m_second, 16384));
    }

    void Frame(const std::vector<float>& first, const std::vector<float>& second)
    {
        m_first->Set(first);
        m_second->Set(second);
        m_mixer->Update(1.0f / 60);
    }

    HeldBlock* m_first;
    HeldBlock* m_second;
    std::unique_ptr<Audio::MixerSource> m_mixer;
};

TEST_F(MixerSourceTest, EqualCountsAreAveragedEveryFrame)
{
    Frame({1.0f, 0.5f}, {0.0f, -0.5f});
    EXPECT_EQ((std::vector<float>{0.5f, 0.0f}), Values(*m_mixer));
    Frame({0.2f}, {0.4f});
    ASSERT_EQ(1u, m_mixer->NumValues());
    EXPECT_FLOAT_EQ(0.3f, m_mixer->GetValues()[0]);
}

TEST_F(MixerSourceTest, UnequalCountsWaitUntilThePendingCountsMeet)
{
    Frame({1, 1, 1}, {0, 0});
    EXPECT_EQ(0u, m_mixer->NumValues());
    Frame({1}, {0, 0});
    EXPECT_EQ((std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f}), Values(*m_mixer));
}

TEST_F(MixerSourceTest, ForcingMixesUpToTheShorterSide)
{
    Frame({1, 1, 1}, {3, 3});
    EXPECT_EQ(0u, m_mixer->NumValues());
    m_mixer->forceBuffer();
    EXPECT_EQ((std::vector<float>{2, 2}), Values(*m_mixer));
    // The longer side's surplus was dropped with the mix.
    Frame({1}, {3});
    EXPECT_EQ((std::vector<float>{2}), Values(*m_mixer));
}

TEST_F(MixerSourceTest, AnOverflowDropsTheExcessAndForcesTheNextMix)
{
    const unsigned long full = Audio::MixerSource::kBufferSamples;
    Frame(std::vector<float>(full - 10, 1.0f), std::vector<float>(full - 20, 0.0f));
    EXPECT_EQ(0u, m_mixer->NumValues());
    Frame(std::vector<float>(100, 1.0f), std::vector<float>(100, 0.0f));
    // Pending counts go on growing past the buffer, so the forced mix fills the whole output.
    EXPECT_EQ(full, m_mixer->NumValues());
    EXPECT_EQ(0.5f, m_mixer->GetValues()[0]);
    EXPECT_EQ(0.5f, m_mixer->GetValues()[m_mixer->NumValues() - 1]);
}

TEST_F(MixerSourceTest, ASilentSecondMicrophoneLetsTheFirstThrough)
{
    Frame({0.25f, -0.75f}, {});
    EXPECT_EQ((std::vector<float>{0.25f, -0.75f}), Values(*m_mixer));
}

} // namespace
