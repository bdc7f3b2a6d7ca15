/*
 * Writes font descriptor lines with the library's writer and reads them back with its parser, then
 * checks how page texture files are named. A line goes through three steps: FirstLine cuts it from
 * the text, KindOf classifies it, and the parser for that kind turns it into a struct.
 */
#include "libs/vantoFormats/FontDescriptor.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Cuts the first line from the text by giving NextLine the start and the end. Temporary strings
// may be passed, as they live until the end of the full expression, after KindOf or a parser has
// used the result.
fontdesc::TextSpan FirstLine(const std::string& text)
{
    const char* cursor = text.data();
    return fontdesc::NextLine(cursor, text.data() + text.size());
}
}

TEST(FontDescriptorTest, WrittenLinesReadBackWithEitherLineEnd)
{
    for (const char* lineEnd : {"\n", "\r\n"})
    {
        // Names the line end in failure messages, since both passes run the same checks.
        SCOPED_TRACE(lineEnd[0] == '\r' ? "CRLF" : "LF");
        const std::string info = fontdesc::WriteInfo({"Face", -20}, lineEnd);
        EXPECT_EQ(fontdesc::KindOf(FirstLine(info)), fontdesc::LineKind::kInfo);
        EXPECT_EQ(fontdesc::ParseInfo(FirstLine(info)).size, 20) << "a negative size is a rasteriser mode";

        fontdesc::CommonInfo common;
        common.lineHeight = 24;
        common.base = 19;
        common.pageEdge = 256;
        common.pages = 3;
        const std::string commonLine = fontdesc::WriteCommon(common, lineEnd);
        EXPECT_EQ(fontdesc::KindOf(FirstLine(commonLine)), fontdesc::LineKind::kCommon);
        const fontdesc::CommonInfo commonRead = fontdesc::ParseCommon(FirstLine(commonLine));
        EXPECT_EQ(commonRead.lineHeight, 24);
        EXPECT_EQ(commonRead.base, 19);
        EXPECT_EQ(commonRead.pages, 3);

        // Every field gets a different value, so two fields swapped between writer and parser
        // would show. The id lies beyond one byte and xoffset is negative, which covers wide ids
        // and signs.
        fontdesc::Glyph glyph;
        glyph.id = 0x263A;
        glyph.x = 250;
        glyph.y = 7;
        glyph.width = 5;
        glyph.height = 17;
        glyph.xoffset = -2;
        glyph.yoffset = 4;
        glyph.xadvance = 11;
        glyph.page = 2;
        const std::string glyphLine = fontdesc::WriteGlyph(glyph, lineEnd);
        EXPECT_EQ(fontdesc::KindOf(FirstLine(glyphLine)), fontdesc::LineKind::kGlyph);
        const fontdesc::Glyph g = fontdesc::ParseGlyph(FirstLine(glyphLine));
        EXPECT_EQ(g.id, glyph.id);
        EXPECT_EQ(g.x, glyph.x);
        EXPECT_EQ(g.y, glyph.y);
        EXPECT_EQ(g.width, glyph.width);
        EXPECT_EQ(g.height, glyph.height);
        EXPECT_EQ(g.xoffset, glyph.xoffset);
        EXPECT_EQ(g.yoffset, glyph.yoffset);
        EXPECT_EQ(g.xadvance, glyph.xadvance);
        EXPECT_EQ(g.page, glyph.page);

        // The amount is negative, so its sign must survive the trip through text.
        const std::string kerningLine = fontdesc::WriteKerning({65, 86, -3}, lineEnd);
        EXPECT_EQ(fontdesc::KindOf(FirstLine(kerningLine)), fontdesc::LineKind::kKerning);
        const fontdesc::Kerning k = fontdesc::ParseKerning(FirstLine(kerningLine));
        EXPECT_EQ(k.first, 65u);
        EXPECT_EQ(k.second, 86u);
        EXPECT_EQ(k.amount, -3);

        // The count lines begin like the records they count but are none of them.
        EXPECT_EQ(fontdesc::KindOf(FirstLine(fontdesc::WriteGlyphCount(9, lineEnd))), fontdesc::LineKind::kOther);
        EXPECT_EQ(fontdesc::KindOf(FirstLine(fontdesc::WriteKerningCount(9, lineEnd))), fontdesc::LineKind::kOther);
        EXPECT_EQ(fontdesc::KindOf(FirstLine(fontdesc::WritePage(0, "f.tex", lineEnd))), fontdesc::LineKind::kOther);
    }
}

TEST(FontDescriptorTest, PageFilesAreNumberedOnlyWhenThereAreSeveral)
{
    // The flag says that there is a single page, and the number is then left out even though 1 is
    // passed. Otherwise the number follows the stem directly, without padding, as in face1 and
    // face12.
    EXPECT_EQ(fontdesc::PageFileName("fonts/face", true, 1), "fonts/face.tex");
    EXPECT_EQ(fontdesc::PageFileName("fonts/face", false, 1), "fonts/face1.tex");
    EXPECT_EQ(fontdesc::PageFileName("fonts/face", false, 12), "fonts/face12.tex");
}
