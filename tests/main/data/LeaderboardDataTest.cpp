/*
 * Checks a list of song and leaderboard pairs that can be searched from either side and stepped
 * through in the order added. Stepping wraps at both ends, and an unlisted board is returned
 * unchanged.
 */
#include <gtest/gtest.h>

#include "main/data/LeaderboardData.h"

namespace
{

Data::LeaderboardData ThreeBoards()
{
    Data::LeaderboardData boards;
    boards.AddSongMapping("s1", "L1");
    boards.AddSongMapping("s2", "L2");
    boards.AddSongMapping("s3", "L3");
    return boards;
}

} // namespace

TEST(LeaderboardDataTest, StepsThroughTheBoardsCyclically)
{
    const Data::LeaderboardData boards = ThreeBoards();
    EXPECT_EQ(boards.NextSongMapping("L1"), "L2");
    EXPECT_EQ(boards.NextSongMapping("L3"), "L1");
    EXPECT_EQ(boards.PrevSongMapping("L1"), "L3");
    EXPECT_EQ(boards.PrevSongMapping("L2"), "L1");
    EXPECT_EQ(boards.NextSongMapping("L9"), "L9");
    EXPECT_EQ(boards.PrevSongMapping("L9"), "L9");
}

TEST(LeaderboardDataTest, LooksUpBothWaysAndTheFirstPairWins)
{
    Data::LeaderboardData boards = ThreeBoards();
    // The repeated song is stored as a fourth pair, yet its lookup stops at the first, so it
    // answers L2 and not L7.
    boards.AddSongMapping("s2", "L7");
    EXPECT_EQ(boards.GetSongMapping("s2"), "L2");
    EXPECT_EQ(boards.GetRevertSongMapping("L3"), "s3");
    EXPECT_EQ(boards.GetSongMappingIndex("L3"), 2u);
    EXPECT_EQ(boards.GetFirstSongMapping(), "L1");
    EXPECT_EQ(boards.GetMappedSongsCount(), 4u);
    EXPECT_GE(Data::LeaderboardData().m_mappings.capacity(), 50u);
}
