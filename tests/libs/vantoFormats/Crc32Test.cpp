#include "libs/vantoFormats/Crc32.h"

#include <gtest/gtest.h>

namespace
{
struct HashCase
{
    const char* text;
    unsigned int id;
};

const HashCase kCases[] = {
    {"", 0x00000000u},
    {"default", 0xE35E00DFu},
    {"DEFAULT", 0xE35E00DFu},
    {"Default", 0xE35E00DFu},
    {"score font", 0x810EFEBAu},
    {"a/b", 0x03E66A29u},
    {"A\\B", 0x03E66A29u},
    {"\xC3\xA9", 0x0E048D3Eu}, // e-acute: bytes above 0x7F are not folded
    {"\xC3\x89", 0x356AADF6u}, // E-acute
    {"TEAMSNAMES_DefaultNamePlayer1", 0xEBFCBC6Fu},
    {"TEAMSNAMES_DefaultNamePlayer8", 0x922004CBu},
};

} // namespace

TEST(Crc32Test, NameHashFoldsAsciiCaseAndSlashes)
{
    for (const HashCase& c : kCases)
    {
        EXPECT_EQ(Crc32StringA(c.text), c.id) << '"' << c.text << '"';
    }
    EXPECT_EQ(Crc32StringA(nullptr), 0xFFFFFFFFu);
    // Plain CRC-32 of the folded bytes: the classic check value of "123456789".
    EXPECT_EQ(crc32("123456789", 9), 0xCBF43926u);
}
