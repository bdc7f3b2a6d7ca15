/*
 * Looks up characters by entry number and compares them with their code points, from the space at
 * entry 0 to the last entry, one below the pool's size.
 */
#include "main/utils/CharPool.h"

#include <gtest/gtest.h>

namespace
{
TEST(CharPool, HoldsTheNameCharactersInEntryOrder)
{
    EXPECT_EQ(GlobalCharPoolSize(), 1618u);
    EXPECT_EQ(GetUTF8Value(0), 0x20u);
    EXPECT_EQ(GetUTF8Value(1), 0x41u);
    EXPECT_EQ(GetUTF8Value(26), 0x5Au);
    EXPECT_EQ(GetUTF8Value(1617), 0x22FFu);
    // The three characters that stand twice.
    EXPECT_EQ(GetUTF8Value(138), 0xCCu);
    // The same code point at two entries means that a character alone doesn't tell its entry.
    EXPECT_EQ(GetUTF8Value(140), 0xCCu);
    EXPECT_EQ(GetUTF8Value(155), 0xDDu);
    EXPECT_EQ(GetUTF8Value(158), 0xDDu);
    EXPECT_EQ(GetUTF8Value(187), 0xFFu);
    EXPECT_EQ(GetUTF8Value(193), 0xFFu);
}
} // namespace
