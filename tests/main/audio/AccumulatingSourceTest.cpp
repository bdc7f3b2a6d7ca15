/*
 * Feeds scripted blocks through a window of fixed length and checks that new samples push the
 * oldest out at the front. The window starts as zeros, and each Update pulls one block from the
 * source below it.
 */
#include "main/audio/AccumulatingSource.h"

#include "support/main/ScriptedAudioSource.h"

#include <gtest/gtest.h>

namespace
{

TEST(AccumulatingSourceTest, SlidesNewBlocksInAtTheEnd)
{
    // Never deleted here, because the window deletes the source it was given.
    auto* leaf = new ScriptedAudioSource();
    leaf->Queue({1, 2});
    leaf->Queue({3, 4, 5});
    leaf->Queue({});
    Audio::AccumulatingSource window(*leaf, 4);

    EXPECT_EQ((std::vector<float>{0, 0, 0, 0}), Values(window));
    window.Update(1.0f / 60);
    EXPECT_EQ((std::vector<float>{0, 0, 1, 2}), Values(window));
    window.Update(1.0f / 60);
    EXPECT_EQ((std::vector<float>{2, 3, 4, 5}), Values(window));
    window.Update(1.0f / 60); // nothing new: the window keeps what it had
    EXPECT_EQ((std::vector<float>{2, 3, 4, 5}), Values(window));
}

TEST(AccumulatingSourceTest, DeletingTheFilterDeletesTheChainBelowIt)
{
    ScriptedAudioSource::Probe probe;
    auto* window = new Audio::AccumulatingSource(*new ScriptedAudioSource(&probe), 8);
    window->Update(0.02f);
    EXPECT_EQ(1, probe.updates);
    EXPECT_FLOAT_EQ(0.02f, probe.lastDt);
    delete window;
    EXPECT_TRUE(probe.deleted);
}

TEST(AccumulatingSourceTest, ABlockLargerThanTheWindowStopsTheDebugBuild)
{
    auto* leaf = new ScriptedAudioSource();
    leaf->Queue(std::vector<float>(5, 1.0f));
    Audio::AccumulatingSource window(*leaf, 4);
    // The pattern is the text of the failed assertion, so this passes only in a build with
    // assertions enabled.
    EXPECT_DEATH(window.Update(0.0f), "num <= m_capacity");
}

} // namespace
