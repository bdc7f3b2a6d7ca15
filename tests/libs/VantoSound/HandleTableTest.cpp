/*
 * Checks how playback handles are given out and taken back: lowest free number first, returned
 * only by their owner, and an assertion once none are left. The table is one shared instance, so
 * handles must be given back.
 */
#include "libs/VantoSound/VantoSoundAllocator.h"
#include "libs/VantoSound/VantoSoundCue.h"

#include <gtest/gtest.h>

namespace
{
using VantoSound::VantoSoundAllocator;

TEST(HandleTable, GivesTheLowestFreeHandleAndRefusesAWrongOwner)
{
    VantoSound::VantoSoundCue a, b, c;
    VantoSoundAllocator& table = VantoSoundAllocator::Instance();
    EXPECT_EQ(0, table.Allocate(&a));
    EXPECT_EQ(1, table.Allocate(&b));
    EXPECT_EQ(2, table.Allocate(&c));
    EXPECT_FALSE(table.UnAllocate(1, &a)) << "not its owner";
    EXPECT_TRUE(table.UnAllocate(1, &b));
    EXPECT_TRUE(table.UnAllocate(0, &a));
    // Handles 0 and 1 change owners here, so the loop below must return them by their new ones.
    EXPECT_EQ(0, table.Allocate(&b));
    EXPECT_EQ(1, table.Allocate(&a));
    for (short handle : {0, 1, 2})
        EXPECT_TRUE(table.UnAllocate(handle, handle == 0 ? &b : handle == 1 ? &a : &c));
}

TEST(HandleTableDeathTest, TheHandleAfterTheLastStopsTheDebugProgram)
{
    EXPECT_DEATH(
        {
            VantoSound::VantoSoundCue cue;
            for (int i = 0; i < VantoSound::kPlaybackHandlesMax + 1; ++i)
                VantoSoundAllocator::Instance().Allocate(&cue);
        },
        "m_numAllocations < kPlaybackHandlesMax");
}
}
