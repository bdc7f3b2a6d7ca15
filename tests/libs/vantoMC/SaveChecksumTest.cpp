/*
 * Pins the save checksum to known results, and flips one bit in every 37th byte of a 4096-byte
 * block to see that the value changes.
 */
#include "libs/vantoMC/SaveChecksum.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
TEST(SaveChecksum, MatchesTheKnownValues)
{
    EXPECT_EQ(vantoMC::CalcCRC32("abc", 3), 0x2C17398Cul);
    EXPECT_EQ(vantoMC::CalcCRC32("123456789", 9), 0x89A1897Ful);
    EXPECT_EQ(vantoMC::CalcCRC32("", 0), 0ul);
}

TEST(SaveChecksum, AnyFlippedByteChangesIt)
{
    std::vector<unsigned char> data(4096);
    for (std::size_t i = 0; i < data.size(); ++i)
    {
        data[i] = static_cast<unsigned char>(i * 7 + 3);
    }
    const unsigned long original = vantoMC::CalcCRC32(data.data(), static_cast<int>(data.size()));
    for (std::size_t i = 0; i < data.size(); i += 37)
    {
        // The second flip below restores the byte, so each pass compares a single changed bit with
        // the original.
        data[i] ^= 0x01;
        EXPECT_NE(vantoMC::CalcCRC32(data.data(), static_cast<int>(data.size())), original) << i;
        data[i] ^= 0x01;
    }
}
}  // namespace
