/*
 * Checks how AddDigitalSeperator puts separators into a string of digits. The first test fixes the
 * grouping, the second which separator a pair of program edition and language gives. The language
 * is global state, so the fixture puts it back after each test.
 */
#include "main/utils/DigitSeparator.h"

#include <gtest/gtest.h>

#include "support/host/TestEdition.h"
#include "support/main/TestLanguage.h"

namespace
{
class DigitSeparatorTest : public testing::Test
{
protected:
    void TearDown() override { testlang::RestoreLanguage(); }
};

TEST_F(DigitSeparatorTest, GroupsThreesFromTheRight)
{
    struct Case
    {
        const char* in;
        const char* out;
    };
    // Characters are counted, not digits: "-123" has four, so a separator falls after the sign and
    // gives "-,123".
    const Case cases[] = {
        {"", ""},
        {"1", "1"},
        {"123", "123"},
        {"1234", "1,234"},
        {"123456", "123,456"},
        {"1234567", "1,234,567"},
        {"-123", "-,123"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(AddDigitalSeperator(c.in), c.out) << c.in;
    }
}

TEST_F(DigitSeparatorTest, SeparatorFollowsProgramAndLanguage)
{
    struct Case
    {
        const Edition* edition;
        E_Language language;
        const char* out;
    };
    // One language can differ by edition: French gives a comma, a full stop or a no-break space
    // (bytes C2 A0).
    const Case cases[] = {
        {&kDebugEdition, LANGUAGE_FRENCH, "1,234,567"},
        {&kEuropeEdition, LANGUAGE_ENGLISH, "1,234,567"},
        {&kEuropeEdition, LANGUAGE_GERMAN, "1.234.567"},
        {&kEuropeEdition, LANGUAGE_FRENCH, "1.234.567"},
        {&kNordicEdition, LANGUAGE_SWEDISH,
         "1\xC2\xA0"
         "234\xC2\xA0"
         "567"},
        {&kNordicEdition, LANGUAGE_DANISH, "1.234.567"},
        {&kNtscEdition, LANGUAGE_ENGLISH, "1,234,567"},
        {&kNtscEdition, LANGUAGE_FRENCH,
         "1\xC2\xA0"
         "234\xC2\xA0"
         "567"},
        {&kNtscEdition, LANGUAGE_SPANISH, "1.234.567"},
    };
    for (const Case& c : cases)
    {
        ScopedEdition edition(*c.edition);
        testlang::UseLanguage(c.language);
        EXPECT_EQ(AddDigitalSeperator("1234567"), c.out) << c.edition->programName << " " << c.language;
    }
}
} // namespace
