/*
 * Checks the conversion between code points and UTF-8 in both directions. UTF8Encode writes the
 * bytes and returns their count; GetNextCharacter reads one character and moves the caller's
 * pointer on. The euro sign is the exception to a plain round trip, as it is stored under another
 * code point.
 */
#include "main/utils/Utf8.h"

#include <gtest/gtest.h>

#include <vector>

#include "main/utils/CharPool.h"
#include "support/host/TestEdition.h"

namespace
{
std::vector<unsigned char> Encode(unsigned int u)
{
    unsigned char buf[8] = {};
    const unsigned int n = UTF8Encode(u, buf);
    return std::vector<unsigned char>(buf, buf + n);
}

TEST(Utf8Encode, WritesStandardSequencesAndTheEuroAtItsGlyphSlot)
{
    struct Case
    {
        unsigned int u;
        std::vector<unsigned char> bytes;
    };
    // The values sit on both sides of each change in length. E9 is 11101001: its top two bits go
    // into C3, its low six into A9.
    const Case cases[] = {
        {0x41, {0x41}},
        {0x7F, {0x7F}},
        {0x80, {0xC2, 0x80}},
        {0xE9, {0xC3, 0xA9}},
        {0x7FF, {0xDF, 0xBF}},
        {0x800, {0xE0, 0xA0, 0x80}},
        {0x1E00, {0xE1, 0xB8, 0x80}},
        {0xFFFF, {0xEF, 0xBF, 0xBF}},
        {0x10000, {0xF0, 0x90, 0x80, 0x80}},
        {0x10FFFF, {0xF4, 0x8F, 0xBF, 0xBF}},
        {0x20AC, {0xD0, 0x84}}, // stored as U+0404
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Encode(c.u), c.bytes) << std::hex << c.u;
    }
}

TEST(Utf8Encode, CodePointPastUnicodeStopsDebugAndWritesNothingInRelease)
{
    EXPECT_DEATH(Encode(0x110000), "req != 0");
    // Under this edition the same call returns a length of 0, hence the empty vector.
    ScopedEdition release(kEuropeEdition);
    EXPECT_TRUE(Encode(0x110000).empty());
}

TEST(Utf8Decode, EveryNameCharacterSurvivesARoundTrip)
{
    for (unsigned int i = 0; i < GlobalCharPoolSize(); ++i)
    {
        const unsigned int u = GetUTF8Value(static_cast<unsigned short>(i));
        // Zeroed, so that a NUL follows the encoded bytes and the check on p[0] shows that exactly
        // those bytes were read.
        unsigned char buf[8] = {};
        UTF8Encode(u, buf);
        const unsigned char* p = buf;
        const unsigned int expected = u == 0x20AC ? 0x404 : u;
        EXPECT_EQ(GetNextCharacter(&p), expected) << "entry " << i;
        EXPECT_EQ(p[0], 0) << "entry " << i;
    }
}

TEST(Utf8Decode, MalformedInputNeverStepsOverTheTerminator)
{
    struct Case
    {
        const char* name;
        std::vector<unsigned char> text; // NUL-terminated
        unsigned int value;
        std::size_t consumed;
    };
    // A result of 0 can mean the terminator or malformed input. A cut sequence leaves the pointer
    // on the NUL, whereas a terminator read by itself is stepped past. In the last case C3 gives 3
    // and 29 its low six bits: 3 * 64 + 0x29 = 0xE9.
    const Case cases[] = {
        {"stray continuation byte skips four", {0x80, 'a', 'b', 'c', 'd', 0}, 0, 4},
        {"stray byte at the end stops on NUL", {0xFF, 'a', 0}, 0, 2},
        {"two-byte sequence cut by NUL", {0xC3, 0}, 0, 1},
        {"four-byte sequence cut by NUL", {0xF0, 0x90, 0}, 0, 2},
        {"terminator", {0}, 0, 1},
        {"continuation bits are taken unchecked", {0xC3, 0x29, 0}, 0xE9, 2},
    };
    for (const Case& c : cases)
    {
        const unsigned char* p = c.text.data();
        EXPECT_EQ(GetNextCharacter(&p), c.value) << c.name;
        EXPECT_EQ(static_cast<std::size_t>(p - c.text.data()), c.consumed) << c.name;
    }
}

TEST(Utf8Decode, LogsAMisformedLeadByte)
{
    const unsigned char text[] = {0x80, 0};
    const unsigned char* p = text;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    GetNextCharacter(&p);
    const std::string printed = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("Language: Misformed utf8\n"), std::string::npos);
}

} // namespace
