/*
 * Converts text between UTF-8 and UTF-16 in both directions and checks the result and the reported
 * length. Valid text has to survive the round trip unchanged; malformed or oversized text is
 * refused, with the length telling how much was converted before that.
 */
#include "main/ui/TextEncoding.h"

#include <gtest/gtest.h>

#include <string>

TEST(TextEncodingTest, RoundTripsEveryPlane)
{
    const char* const texts[] = {"",
                                 "Anna",
                                 "caf\xC3\xA9",
                                 "\xE2\x82\xAC"
                                 "5",
                                 "\xF0\x9F\x98\x80!",
                                 "\xD0\x84"};
    const std::u16string expected[] = {u"", u"Anna", u"caf\u00E9", u"\u20AC5", u"\U0001F600!", u"\u0404"};
    for (size_t i = 0; i < std::size(texts); ++i)
    {
        char16_t wide[16];
        size_t wideLength = 0;
        ASSERT_TRUE(ConvertUtf8ToUtf16(texts[i], wide, 16, wideLength)) << i;
        EXPECT_EQ(std::u16string(wide, wideLength), expected[i]) << i;
        // The way back takes no source length, so the text needs a terminator to end at.
        wide[wideLength] = 0;
        char narrow[32];
        size_t narrowLength = 0;
        ASSERT_TRUE(ConvertUtf16ToUtf8(wide, narrow, sizeof(narrow), narrowLength)) << i;
        EXPECT_EQ(std::string(narrow, narrowLength), texts[i]) << i;
    }
}

TEST(TextEncodingTest, RefusesMalformedTextAndKeepsWhatFitted)
{
    char16_t wide[8];
    size_t length = 99;
    // In order: a sequence cut short, an overlong zero, an encoded surrogate, a value above
    // U+10FFFF, a continuation byte on its own and a byte that UTF-8 never uses.
    const char* const badUtf8[] = {"ab\xC3", "\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80", "\xFF"};
    for (const char* text : badUtf8)
        EXPECT_FALSE(ConvertUtf8ToUtf16(text, wide, 8, length)) << text;
    EXPECT_FALSE(ConvertUtf8ToUtf16("ab\xC3", wide, 8, length));
    EXPECT_EQ(length, 2u);

    // Out of room: the whole pair or nothing.
    EXPECT_FALSE(ConvertUtf8ToUtf16("a\xF0\x9F\x98\x80", wide, 2, length));
    EXPECT_EQ(length, 1u);

    char narrow[8];
    const char16_t lone[] = {u'a', 0xD800, u'b', 0};
    EXPECT_FALSE(ConvertUtf16ToUtf8(lone, narrow, 8, length));
    const char16_t trailing[] = {0xDC00, 0};
    EXPECT_FALSE(ConvertUtf16ToUtf8(trailing, narrow, 8, length));
    EXPECT_FALSE(ConvertUtf16ToUtf8(u"\u00E9\u00E9", narrow, 3, length));
    // Each of the two characters needs two bytes, so three bytes hold one of them and the odd byte
    // stays unused.
    EXPECT_EQ(length, 2u);
}
