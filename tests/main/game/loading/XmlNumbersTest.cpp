/*
 * Runs the two XML number parsers over tables of texts, each row giving the text, whether it must
 * be accepted and the value expected. A refused text must leave the caller's variable as it was.
 */
#include <gtest/gtest.h>

#include "main/game/loading/XmlNumbers.h"

TEST(XmlNumbersTest, WholeNumbersOnly)
{
    // "6O" ends in the letter O, so reading just the leading digits and returning 6 would fail
    // here. 99999999999 is all digits but does not fit a 32-bit int.
    struct Case
    {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"60", true, 60},    {" -3 ", true, -3}, {"+7", true, 7},           {"0", true, 0},
        {nullptr, false, 0}, {"", false, 0},     {"  ", false, 0},          {"6O", false, 0},
        {"1.5", false, 0},   {"abc", false, 0},  {"99999999999", false, 0},
    };
    for (const Case& c : cases)
    {
        // No row expects -1234, so a refused parse that writes anything, even 0, is noticed.
        int value = -1234;
        EXPECT_EQ(ParseXmlInt(c.text, value), c.ok) << (c.text ? c.text : "(null)");
        EXPECT_EQ(value, c.ok ? c.value : -1234) << (c.text ? c.text : "(null)");
    }
}

TEST(XmlNumbersTest, FiniteDecimalsOnly)
{
    // 1e999 is beyond the range of a float and is refused like a spelled-out inf, while a plain
    // exponent is fine: -1e1 gives -10.
    struct Case
    {
        const char* text;
        bool ok;
        float value;
    } cases[] = {
        {"4.008333", true, 4.008333f}, {"12", true, 12.0f},   {" 0.5\n", true, 0.5f}, {"-1e1", true, -10.0f},
        {nullptr, false, 0.0f},        {"", false, 0.0f},     {"nan", false, 0.0f},   {"inf", false, 0.0f},
        {"1e999", false, 0.0f},        {"4.0s", false, 0.0f}, {"4,5", false, 0.0f},
    };
    for (const Case& c : cases)
    {
        float value = -1234.0f;
        EXPECT_EQ(ParseXmlFloat(c.text, value), c.ok) << (c.text ? c.text : "(null)");
        EXPECT_FLOAT_EQ(value, c.ok ? c.value : -1234.0f) << (c.text ? c.text : "(null)");
    }
}
