/*
 * Reads descriptors with the loaders of vantoFont and checks the structures they build. One cursor
 * runs through the text: TypefaceLoader takes the header lines and leaves it at the glyph count,
 * and PageLoader or GlyphSetLoader carries on from there, so the order of construction matters.
 * The loaded objects come out as raw pointers that the tests delete or hand to the typeface.
 */
#include "libs/vantoFont/vantoFont.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Edition.h"
#include "main/gfx/Font/FontFixtures.h"
#include "support/host/TestEdition.h"

using namespace fontfixtures;

namespace
{

// The descriptor in a buffer of exactly its length.
struct Text
{
    // Begin and End point into this copy, so a Text has to outlive the loaders that read from it.
    explicit Text(const std::string& s) : bytes(s.begin(), s.end()) {}
    const void* Begin() const { return bytes.data(); }
    const void* End() const { return bytes.data() + bytes.size(); }
    std::vector<char> bytes;
};

} // namespace

TEST(vantoFontTest, DescriptorReadsIntoASortedGlyphSetWithADirectTable)
{
    NullRenderer renderer;
    // The glyphs are written in falling order of code, so the rising order checked below must come
    // from the loader.
    const Text text(Descriptor(-24, 30, 1,
                               {CharLine({0x20AC, 10, 20, 12, 14, 1, 2, 13, 0}),
                                CharLine({66, 1, 2, 3, 4, -1, 5, 6, 0}), CharLine({65, 7, 8, 9, 10, 0, 1, 11, 0})}));
    const void* cursor = text.Begin();
    vantoFont::TypefaceLoader typeface(&cursor, text.End());
    ASSERT_NE(nullptr, typeface.m_typeface);
    // The size keeps its sign here, unlike in CTypeFace, which makes it positive.
    EXPECT_FLOAT_EQ(-24.0f, typeface.m_typeface->m_size);
    EXPECT_FLOAT_EQ(30.0f, typeface.m_typeface->m_newline);
    EXPECT_FLOAT_EQ(-1.0f, typeface.m_typeface->m_defaultSize);
    EXPECT_EQ(1u, typeface.m_numPages);
    // The typeface loader stops before the glyph count, which the page loader needs to read next.
    EXPECT_EQ(0, std::string(static_cast<const char*>(cursor), 12).compare("chars count="));

    const std::vector<uint8_t> page = Page();
    vantoFont::PageLoader pageLoader(&cursor, text.End(), page.data(), page.size());
    ASSERT_NE(nullptr, pageLoader.m_p);
    EXPECT_NE(0u, pageLoader.m_p->m_texture);
    EXPECT_TRUE(pageLoader.m_p->m_ownsTexture);
    const vantoFont::GlyphSet& glyphs = *pageLoader.m_p->m_glyphs;
    ASSERT_EQ(3u, glyphs.m_num);
    EXPECT_EQ(65u, glyphs.m_infos[0].m_c);
    EXPECT_EQ(66u, glyphs.m_infos[1].m_c);
    EXPECT_EQ(0x20ACu, glyphs.m_infos[2].m_c);
    // Positions stay in pixels here; they are not divided by the page size.
    EXPECT_FLOAT_EQ(10.0f, glyphs.m_infos[2].m_u);
    EXPECT_FLOAT_EQ(13.0f, glyphs.m_infos[2].m_advance);
    EXPECT_EQ(-1, glyphs.m_infos[1].m_offsetX);
    // The direct table is indexed by character code, and a code without a glyph has an entry of
    // zeros, as 67 shows.
    EXPECT_EQ(65u, glyphs.m_fastLookup[65].m_c);
    EXPECT_FLOAT_EQ(11.0f, glyphs.m_fastLookup[65].m_advance);
    EXPECT_EQ(0u, glyphs.m_fastLookup[67].m_c);
    EXPECT_FLOAT_EQ(0.0f, glyphs.m_fastLookup[67].m_width);

    vantoFont::Page* second = new vantoFont::Page(0, false);
    // The pages now belong to the typeface, in the order they were added, so the typeface alone is
    // deleted.
    typeface.m_typeface->AddPage(pageLoader.m_p);
    typeface.m_typeface->AddPage(second);
    EXPECT_EQ(second, typeface.m_typeface->m_pages->m_next);
    delete typeface.m_typeface;
}

TEST(vantoFontTest, DamagedDescriptorsAreReadOnlyAsFarAsTheyGo)
{
    struct Case
    {
        const char* what;
        std::string text;
        unsigned int glyphs;
    };
    // The count line sets an upper limit and the text may end sooner: 99 promised and one written
    // gives 1. Without a count no glyph is read, and a line of another kind still takes up one
    // place.
    const Case cases[] = {
        {"more glyphs promised than written",
         "info size=10\ncommon lineHeight=12 pages=1\nchars count=99\n" + CharLine({65, 0, 0, 8, 8, 0, 0, 8, 0}), 1},
        {"no glyph count", "info size=10\ncommon lineHeight=12 pages=1\n" + CharLine({65, 0, 0, 8, 8, 0, 0, 8, 0}), 0},
        {"a negative count", "info size=10\ncommon lineHeight=12 pages=1\nchars count=-5\n", 0},
        {"a line that is not a glyph", "info size=10\ncommon lineHeight=12 pages=1\nchars count=1\nkerning first=1", 1},
    };
    for (const Case& c : cases)
    {
        const Text text(c.text);
        const void* cursor = text.Begin();
        vantoFont::TypefaceLoader typeface(&cursor, text.End());
        vantoFont::GlyphSetLoader glyphs(&cursor, text.End());
        EXPECT_EQ(c.glyphs, glyphs.m_gs->m_num) << c.what;
        EXPECT_LE(cursor, text.End()) << c.what;
        delete glyphs.m_gs;
        delete typeface.m_typeface;
    }
}

TEST(vantoFontTest, ADescriptorMustStartWithItsInfoLine)
{
    const Text text("common lineHeight=12 pages=1\n");
    const void* cursor = text.Begin();
    // This runs in a child process, so the cursor here is still at the start for the release case
    // below.
    EXPECT_DEATH(vantoFont::TypefaceLoader(&cursor, text.End()), "ok");
    ScopedEdition release(kEuropeEdition);
    vantoFont::TypefaceLoader typeface(&cursor, text.End());
    EXPECT_EQ(0u, typeface.m_numPages);
    // Nothing is consumed when the first line is not the info line.
    EXPECT_EQ(text.Begin(), cursor);
    delete typeface.m_typeface;
}
