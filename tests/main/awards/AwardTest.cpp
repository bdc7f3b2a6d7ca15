/*
 * Checks how one award stores, counts, saves and resets its progress, and how SaferPrintf guards
 * translated text before formatting it. SetDataType chooses the storage, and the accessor used
 * afterwards (GetInt, GetIntList or GetBoolList) has to fit that choice. Numbers run down to zero
 * as progress is made, while ticks are set to true. A scoped edition is put in force where the
 * outcome depends on the program, as it does for resets.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "main/awards/Award.h"
#include "main/awards/SaferPrintf.h"
#include "support/host/TestEdition.h"

namespace
{

struct TypeCase
{
    Award::AWARD_DATATYPE type;
    int count;
    // In bytes: four for a number and one for a tick, so a list of 3 numbers takes 12 and a list
    // of 5 ticks takes 5.
    unsigned long size;
    const char* freshProgress;
    bool freshComplete;
    const char* unlockedProgress;
};

TEST(AwardTest, EachProgressTypeSizesCompletesAndReportsItsProgress)
{
    const TypeCase cases[] = {
        {Award::AWARD_BOOL, 7, 1, "", false, ""},
        {Award::AWARD_BLIST, 5, 5, "0/5", false, "5/5"},
        {Award::AWARD_INT, 150, 4, "0/150", false, "150/150"},
        // Right after creation the list holds only zeros, so it counts as done until the database fills it.
        {Award::AWARD_INTLIST, 3, 12, "3/3", true, "3/3"},
        {Award::kNumDataTypes, 4, 1, "", false, ""}, // not a type: sized as a single shot
    };
    for (const TypeCase& c : cases)
    {
        SCOPED_TRACE(c.type);
        Award award(3, 1, "name", "desc");
        award.SetDataType(c.type, c.count);
        EXPECT_EQ(award.GetType(), kBase);
        EXPECT_EQ(award.GetDataSize(), c.size);
        EXPECT_EQ(award.GetProgress(), c.freshProgress);
        EXPECT_EQ(award.IsComplete(), c.freshComplete);
        award.Unlock();
        EXPECT_TRUE(award.IsComplete());
        EXPECT_EQ(award.GetProgress(), c.unlockedProgress);
        // Unlocking an award already won must leave it won.
        award.Unlock();
        EXPECT_TRUE(award.IsComplete());
    }
}

TEST(AwardTest, CountedProgressFollowsTheValues)
{
    Award count(0, 0, "", "");
    count.SetDataType(Award::AWARD_INT, 150);
    // The counter holds what is still left to do, so 1 left of 150 reads as 149 done.
    count.GetInt()->m_value = 1;
    EXPECT_EQ(count.GetProgress(), "149/150");
    EXPECT_FALSE(count.IsComplete());

    Award songs(0, 0, "", "");
    songs.SetDataType(Award::AWARD_INTLIST, 3);
    // A nonzero entry is still to do. Entry 1 keeps its initial zero and counts as done, hence 1
    // of 3.
    songs.GetIntList()->SetValue(0, 10);
    songs.GetIntList()->SetValue(2, 4);
    EXPECT_EQ(songs.GetProgress(), "1/3");
    EXPECT_FALSE(songs.IsComplete());

    Award ticks(0, 0, "", "");
    ticks.SetDataType(Award::AWARD_BLIST, 4);
    ticks.GetBoolList()->SetValue(1, true);
    EXPECT_EQ(ticks.GetProgress(), "1/4");
}

TEST(AwardTest, WritesBigEndianAndReadsBackTheSameBytes)
{
    Award songs(0, 0, "", "");
    songs.SetDataType(Award::AWARD_INTLIST, 2);
    songs.GetIntList()->SetValue(0, 0x01020304);
    songs.GetIntList()->SetValue(1, -1);
    // Two numbers take 8 bytes; the ninth is the spare byte of room that reading and writing ask
    // for.
    unsigned char bytes[9] = {};
    ASSERT_EQ(songs.Serialize(bytes, sizeof(bytes)), 8u);
    const unsigned char expected[8] = {1, 2, 3, 4, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(std::memcmp(bytes, expected, 8), 0);

    Award copy(0, 0, "", "");
    copy.SetDataType(Award::AWARD_INTLIST, 2);
    {
        // A buffer without the byte of room past the data is refused and left alone.
        ScopedEdition release(kEuropeEdition);
        EXPECT_EQ(copy.DeSerialize(bytes, 8), 0u);
    }
    EXPECT_EQ(copy.DeSerialize(bytes, 9), 8u);
    unsigned char again[9] = {};
    copy.Serialize(again, sizeof(again));
    EXPECT_EQ(std::memcmp(bytes, again, 9), 0);
}

TEST(AwardTest, OnlyTheLaterReleaseResetsProgress)
{
    for (const Edition* edition : {&kDebugEdition, &kEuropeEdition, &kNtscEdition})
    {
        ScopedEdition scoped(*edition);
        Award count(0, 0, "", "");
        count.SetDataType(Award::AWARD_INT, 5);
        // Unlock brings the counter to 0; a reset then either puts the starting 5 back or leaves
        // the 0 alone.
        count.Unlock();
        count.ResetToDefault();
        EXPECT_EQ(count.GetInt()->m_value, edition->laterCodeState ? 5 : 0) << edition->programName;
    }
}

struct PrintCase
{
    // The conversions the caller's arguments are made for, in order; the translation has to use
    // the same ones.
    const char* expected;
    const char* text;
    const char* result;
};

TEST(SaferPrintfTest, FormatsOnlyTranslationsWhoseConversionsMatch)
{
    const char* refused = "!ERROR!";
    // A width as in %3d still matches %d, and %% takes no argument. A changed order, a missing or
    // extra conversion and the flag in %-d are refused.
    const PrintCase cases[] = {
        {"%d%s", "Sing %d notes of %s", "Sing 5 notes of Song"},
        {"%d%s", "%3d%% of %s", "  5% of Song"},
        {"%d%s", "%s then %d", refused},
        {"%d%s", "only %d", refused},
        {"%d%s", "%d %s %d", refused},
        {"%d%s", "%-d %s", refused},
        {"%d%s", "%d%s%%", "5Song%"},
    };
    for (const PrintCase& c : cases)
    {
        char out[128];
        const int written = SaferPrintf(out, sizeof(out), c.expected, c.text, 5, "Song");
        // Comparing pointers is enough, because the refused rows hold this very pointer.
        if (c.result == refused)
        {
            EXPECT_EQ(written, 0) << c.text;
            EXPECT_EQ(std::string(out).find(refused), 0u) << out;
            EXPECT_NE(std::string(out).find(c.text), std::string::npos) << out;
        }
        else
        {
            EXPECT_STREQ(out, c.result) << c.text;
        }
    }
}

TEST(SaferPrintfTest, LongTextsAreCutToTheBuffer)
{
    const std::string longText(3000, 'x');
    // The 16 bytes past the 64 handed over are guards: a write beyond the limit would overwrite
    // the '#' at index 64.
    std::vector<char> out(64 + 16, '#');
    // The conversions differ, so this cuts the refusal message; the call below it has matching
    // ones and cuts the formatted text.
    SaferPrintf(out.data(), 64, "%d", (longText + "%s").c_str(), "no");
    EXPECT_EQ(std::strlen(out.data()), 63u);
    EXPECT_EQ(out[64], '#');
    SaferPrintf(out.data(), 64, "%s", (longText + "%s").c_str(), "fits");
    EXPECT_EQ(std::strlen(out.data()), 63u);
    EXPECT_EQ(out[64], '#');
}

} // namespace
