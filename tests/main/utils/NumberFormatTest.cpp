// Language texts with number places: filled when they match the numbers, shown as they stand when they do not.
#include "main/utils/NumberFormat.h"

#include <gtest/gtest.h>

TEST(NumberFormatTest, FillsMatchingPlacesAndLeavesMismatchedTextsAlone)
{
    struct Case
    {
        const char* text;
        std::initializer_list<int> numbers;
        const char* expected;
    };
    const Case kCases[] = {
        {"%d players", {4}, "4 players"},
        {"%i songs, %d matches", {3, 9}, "3 songs, 9 matches"},
        {"100%% of %d", {-2}, "100% of -2"},
        {"no places", {}, "no places"},
        {"%s players", {4}, "%s players"}, // a text place where a number is given
        {"%d of %d", {1}, "%d of %d"},     // one place too many
        {"%d", {1, 2}, "%d"},              // one number too many
        {"%n%d", {1}, "%n%d"},             // never a write through the format
        {"ends in %", {}, "ends in %"},
        {"%5d wide", {7}, "%5d wide"}, // widths are not ours to honour
    };
    for (const Case& c : kCases)
        EXPECT_EQ(FormatNumbers(c.text, c.numbers), c.expected) << c.text;
    EXPECT_EQ(FormatNumbers(nullptr, {1}), "");
}
