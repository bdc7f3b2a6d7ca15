/*
 * Checks how the integer and bool lists of the save game turn into bytes and back, how they reset
 * and what an index past the end does. An integer takes four big-endian bytes and a bool one. The
 * edition in force decides whether a bad index ends the program or is ignored, so the last test
 * runs both ways.
 */
#include "main/savegame/SaveGameLists.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/host/TestEdition.h"

namespace
{
TEST(IntList, RoundTripsItsValuesInIndexOrder)
{
    ScopedEdition release(kEuropeEdition);
    IntList list(8);
    for (unsigned int i = 0; i < 8; ++i)
    {
        list.SetValue(i, static_cast<int>(i * 1000) - 3);
    }
    std::vector<unsigned char> buffer(33, 0);
    // Eight integers need 32 bytes, yet a buffer of exactly 32 is refused with 0: the size has to
    // exceed the data.
    EXPECT_EQ(list.Serialize(buffer.data(), 32), 0u);
    ASSERT_EQ(list.Serialize(buffer.data(), 33), 32u);
    EXPECT_EQ(buffer[3], 0xFD); // -3, big-endian
    EXPECT_EQ(buffer[32], 0);

    IntList read(8);
    ASSERT_EQ(read.DeSerialize(buffer.data(), 33), 32u);
    for (unsigned int i = 0; i < 8; ++i)
    {
        int value = 0;
        read.GetValue(i, value);
        EXPECT_EQ(value, static_cast<int>(i * 1000) - 3);
    }
}

TEST(BoolList, RoundTripsOneByteEach)
{
    BoolList list(6);
    list.SetValue(0, true);
    list.SetValue(5, true);
    unsigned char buffer[7] = {};
    ASSERT_EQ(list.Serialize(buffer, 7), 6u);
    const unsigned char expected[7] = {1, 0, 0, 0, 0, 1, 0};
    EXPECT_EQ(0, std::memcmp(buffer, expected, 7));

    // Any byte other than 0 reads as true, so entry 2 joins 0 and 5 below.
    buffer[2] = 0x7F; // damaged byte
    BoolList read(6);
    ASSERT_EQ(read.DeSerialize(buffer, 7), 6u);
    for (unsigned int i = 0; i < 6; ++i)
    {
        bool value = false;
        read.GetValue(i, value);
        EXPECT_EQ(value, i == 0 || i == 2 || i == 5) << i;
    }
}

TEST(SaveGameLists, ResetClearsValuesSetAfterConstruction)
{
    IntList numbers(3);
    numbers.SetValue(1, 42);
    numbers.ResetToDefault();
    // Starts away from 0, so a GetValue that wrote nothing would be noticed.
    int number = -1;
    numbers.GetValue(1, number);
    EXPECT_EQ(number, 0);

    BoolList flags(3);
    flags.SetValue(2, true);
    flags.ResetToDefault();
    bool flag = true;
    flags.GetValue(2, flag);
    EXPECT_FALSE(flag);
}

TEST(SaveGameLists, IndexPastTheEndIsRefusedInEveryBuild)
{
    {
        IntList numbers(2);
        EXPECT_DEATH(numbers.SetValue(2, 1), "index >= 0 && index < m_numValues");
        BoolList flags(2);
        // EXPECT_DEATH takes a regular expression, hence the escaped parentheses.
        EXPECT_DEATH(flags.SetValue(2, true), "index < \\(unsigned int\\)m_numValues");
    }
    ScopedEdition release(kEuropeEdition);
    IntList numbers(2);
    numbers.SetValue(2, 5);
    int number = 7;
    numbers.GetValue(2, number);
    // The refused read still writes its result, replacing the 7.
    EXPECT_EQ(number, 0);
    BoolList flags(2);
    flags.SetValue(9, true);
    bool flag = true;
    flags.GetValue(9, flag);
    EXPECT_FALSE(flag);
}
} // namespace
