/*
 * Checks the high score table's starting contents, its big-endian serialized layout, its reset and
 * its handling of out-of-range places. Most tests change a table through its setters and then
 * compare either the getters' results or the serialized bytes. Range errors are tried twice, once
 * where they end the program and once under another edition where the call is refused and the
 * program goes on.
 */
#include "main/savegame/HighScoreTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "main/savegame/BigEndian.h"
#include "support/host/TestEdition.h"

namespace
{
// Two modes of 50 songs at 740 bytes each. A song holds five 4-byte scores, five 140-byte names
// and five 4-byte difficulties: 20 + 700 + 20.
const unsigned long kTableBytes = 74000;

std::vector<unsigned char> Serialized(const HighScoreTable& table)
{
    // The extra byte stays zero unless Serialize writes past the table's end.
    std::vector<unsigned char> buffer(kTableBytes + 1, 0);
    EXPECT_EQ(table.Serialize(buffer.data(), buffer.size()), kTableBytes);
    return buffer;
}

TEST(HighScoreTable, NewTableHasDescendingScoresAndDrawnDifficulties)
{
    HighScoreTable table;
    EXPECT_EQ(table.GetDataSize(), kTableBytes);
    for (HighScoreMode mode : {HIGH_SCORE_MODE_SOLO, HIGH_SCORE_MODE_DUET})
    {
        // Steps of 7 sample the table quickly and still land on song 49, the last one.
        for (unsigned int song = 0; song < HighScoreTable::kMaxNumSongs; song += 7)
        {
            for (unsigned int place = 0; place < HighScoreTable::kNumPlaces; ++place)
            {
                int score = 0;
                int difficulty = -1;
                table.GetScore(mode, song, place, score);
                table.GetDifficulty(mode, song, place, difficulty);
                EXPECT_EQ(score, 800000 - 50000 * static_cast<int>(place));
                // The difficulties are drawn, so only their range can be checked.
                EXPECT_GE(difficulty, 0);
                EXPECT_LE(difficulty, 2);
            }
        }
    }
    const std::vector<unsigned char> bytes = Serialized(table);
    EXPECT_EQ(ReadBigEndian32(bytes.data()), 800000u);
}

TEST(HighScoreTable, PlacesLandAtTheirOffsetsAndReadBack)
{
    HighScoreTable table;
    table.SetScore(HIGH_SCORE_MODE_DUET, 49, 4, 123456);
    table.SetName(HIGH_SCORE_MODE_DUET, 49, 4, "Ann\nBo");
    table.SetDifficulty(HIGH_SCORE_MODE_DUET, 49, 4, 2);
    const std::vector<unsigned char> bytes = Serialized(table);

    // The last place of the last song: the block starts at 740 * 99 = 73260, and its difficulty at
    // 73260 + 736 = 73996 fills the table's final four bytes.
    const std::size_t song = 740 * (50 * 1 + 49);
    EXPECT_EQ(ReadBigEndian32(&bytes[song + 16]), 123456u);
    // Seven bytes are compared for six characters, so the terminating zero is checked too.
    EXPECT_EQ(std::memcmp(&bytes[song + 20 + 140 * 4], "Ann\nBo", 7), 0);
    EXPECT_EQ(ReadBigEndian32(&bytes[song + 720 + 16]), 2u);
    EXPECT_EQ(bytes[kTableBytes], 0);

    HighScoreTable read;
    ASSERT_EQ(read.DeSerialize(const_cast<unsigned char*>(bytes.data()), bytes.size()), kTableBytes);
    // Writing the reloaded table out again compares all its fields at once, drawn difficulties
    // included.
    EXPECT_EQ(Serialized(read), bytes);
}

TEST(HighScoreTable, ResetZeroesScoresAndDifficulties)
{
    HighScoreTable table;
    table.ResetToDefault();
    int score = -1;
    int difficulty = -1;
    table.GetScore(HIGH_SCORE_MODE_SOLO, 0, 0, score);
    table.GetDifficulty(HIGH_SCORE_MODE_SOLO, 0, 0, difficulty);
    EXPECT_EQ(score, 0);
    EXPECT_EQ(difficulty, 0);
    char name[140];
    table.GetName(HIGH_SCORE_MODE_SOLO, 0, 0, name);
    EXPECT_GT(std::strlen(name), 0u);
}

TEST(HighScoreTable, OutOfRangePlacesAreRefusedInEveryBuild)
{
    HighScoreTable table;
    EXPECT_DEATH(table.SetScore(HIGH_SCORE_MODE_SOLO, 50, 0, 1), "song < kMaxNumSongs");
    EXPECT_DEATH(table.SetScore(NUM_HIGH_SCORE_MODES, 0, 0, 1), "songMode >= 0 && songMode < NUM_HIGH_SCORE_MODES");

    // From here to the end of the test the same kind of call must return and leave the table
    // unchanged instead of ending the program.
    ScopedEdition release(kEuropeEdition);
    const std::vector<unsigned char> before = Serialized(table);
    table.SetScore(HIGH_SCORE_MODE_SOLO, 50, 0, 1);
    table.SetScore(static_cast<HighScoreMode>(3), 0, 0, 1);
    table.SetDifficulty(HIGH_SCORE_MODE_DUET, 0, 5, 1);
    table.SetName(HIGH_SCORE_MODE_DUET, 99, 0, "Zed");
    EXPECT_EQ(Serialized(table), before);

    // A refused read still writes its outputs: the 9 becomes 0 and the name becomes empty, so a
    // caller does not keep stale values.
    int score = 9;
    table.GetScore(HIGH_SCORE_MODE_DUET, 50, 0, score);
    EXPECT_EQ(score, 0);
    char name[140] = "x";
    table.GetName(HIGH_SCORE_MODE_SOLO, 0, 7, name);
    EXPECT_STREQ(name, "");
}
} // namespace
