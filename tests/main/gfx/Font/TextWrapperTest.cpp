/*
 * Wraps short texts with CTextWrapper at a given box width and compares the lines it makes with
 * hand-worked ones. Check formats one case and then reads each line back by index; the cases share
 * one face that SimpleFace loads on first use. The same texts can break differently under another
 * edition, so the second test changes the edition between its two tables.
 */
#include "main/gfx/Font/TextWrapper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Edition.h"
#include "main/gfx/Font/FontFixtures.h"
#include "main/gfx/Font/TypeFace.h"
#include "support/host/TestEdition.h"

namespace
{

struct Line
{
    // Counts characters, not UTF-8 bytes, and includes the spaces the line keeps.
    unsigned long characters;
    // The last character adds its image width, not its advance: "AB " is 8 + 8 + 0 = 16.
    unsigned int width;
};

struct Case
{
    const char* what;
    std::string text;
    unsigned int maxWidth;
    std::vector<Line> lines;
};

// The simple face: letters 8 wide with an advance of 8, the space 0 wide with an advance of 4.
void Check(const CTypeFace& face, const Case& c)
{
    CTextWrapper wrapper;
    // A wrong line count leaves only this helper, before Line is asked for an index that may not
    // exist; the caller goes on with its next case.
    ASSERT_EQ(c.lines.size(), wrapper.Format(c.maxWidth, &face, c.text.c_str())) << c.what;
    for (size_t i = 0; i < c.lines.size(); ++i)
    {
        EXPECT_EQ(c.lines[i].characters, wrapper.Line(int(i)).nrCharacters) << c.what << ", line " << i;
        EXPECT_EQ(c.lines[i].width, wrapper.Line(int(i)).width) << c.what << ", line " << i;
    }
}

CTypeFace* SimpleFace()
{
    static CTypeFace face;
    if (face.m_glyphMap.empty())
    {
        const std::string text = fontfixtures::SimpleDescriptor();
        face.LoadFromMem(text.data(), text.size());
    }
    return &face;
}

} // namespace

TEST(TextWrapperTest, LinesBreakBetweenWordsAndKeepTheirSpaces)
{
    std::string forty;
    for (int i = 0; i < 40; ++i)
        forty += "A\n";
    const Case cases[] = {
        {"empty", "", 100, {{0, 0}}},
        {"second word moves down; the first line keeps the space", "AB CD", 30, {{3, 16}, {2, 16}}},
        {"both fit", "AB CD", 36, {{5, 36}}},
        {"trailing line feed", "AB\n", 100, {{2, 16}, {0, 0}}},
        {"spaces only", "   ", 100, {{0, 0}}},
        {"spaces after the last line feed", "AB\n   ", 100, {{2, 16}, {0, 0}}},
        {"trailing spaces are dropped", "AB   \nC", 100, {{2, 16}, {1, 8}}},
        {"width 0: a word per line", "AB CD EF", 0, {{3, 16}, {3, 16}, {2, 16}}},
        {"a word wider than the box stays whole", "ABCDEFGH", 10, {{8, 64}}},
        {"no-break space holds words together",
         "AB\xC2\xA0"
         "CD",
         30,
         {{5, 36}}},
        {"kerning counts", "AV", 100, {{2, 14}}},
        {"a character without a glyph counts as '_'",
         "A\xC3\xA4"
         "B",
         100,
         {{3, 24}}},
        {"forty lines stop at 32", forty, 100, std::vector<Line>(32, Line{1, 8})},
    };
    for (const Case& c : cases)
        Check(*SimpleFace(), c);
}

TEST(TextWrapperTest, LaterCodeStateKeepsALeadingSpace)
{
    const Case earlier[] = {
        {"line of spaces", "  ", 100, {{0, 0}}},
        {"leading space breaks from its word", " ABCD", 10, {{1, 0}, {4, 32}}},
    };
    for (const Case& c : earlier)
        Check(*SimpleFace(), c);

    // Must come after the loop above, whose cases expect the other edition's breaks. Here " ABCD"
    // stays one line of 4 + 32 = 36.
    ScopedEdition later(kNtscEdition);
    const Case laterCases[] = {
        {"line of spaces keeps its first", "  ", 100, {{1, 0}}},
        {"leading space and word start the line together", " ABCD", 10, {{5, 36}}},
    };
    for (const Case& c : laterCases)
        Check(*SimpleFace(), c);
}
