/*
 * Checks the font writer by reading its output back. A real font is drawn glyph by glyph, packed
 * by BuildFontFile into a descriptor and texture pages, and the descriptor is parsed by CTypeFace
 * and by the vantoFont loaders, which must agree with what went in. Separate tests cover the names
 * of page files and the pictures drawn for buttons.
 */
#include "fontwriter/FontFile.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "fontwriter/ButtonPictures.h"
#include "fontwriter/CharacterSets.h"
#include "fontwriter/GlyphRaster.h"
#include "libs/vantoFont/vantoFont.h"
#include "main/gfx/Font/TypeFace.h"

using namespace fontwriter;

namespace
{

// The tests that open this font stop at their first assertion when it is not installed.
const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

} // namespace

TEST(FontFileTest, PackedGlyphsLieInsideTheirPagesAndParseWithBothReaders)
{
    std::string error;
    auto raster = GlyphRaster::Open(kDejaVu, 40, &error);
    ASSERT_TRUE(raster) << error;
    FaceImage face;
    face.faceName = raster->FamilyName();
    face.size = 40;
    face.lineHeight = raster->LineHeight();
    face.base = raster->Base();
    for (unsigned int id : TextCharacters())
    {
        GlyphImage glyph;
        ASSERT_TRUE(raster->Render(id, DrawnAs(id), &glyph)) << id;
        face.glyphs.push_back(glyph);
    }
    face.kernings = raster->Kernings(TextCharacters());
    EXPECT_FALSE(face.kernings.empty());

    FontFile file;
    ASSERT_TRUE(BuildFontFile(face, 256, "fonts/test", "\n", &file, &error)) << error;
    // More than one page is wanted here, so that the page numbers in the descriptor get tested
    // too.
    ASSERT_GT(file.pages.size(), 1u) << "a 256-pixel page cannot hold the whole face at 40 pixels";

    CTypeFace parsed;
    ASSERT_TRUE(parsed.LoadFromMem(file.descriptor.data(), file.descriptor.size()));
    EXPECT_EQ(40, parsed.m_fontSize);
    EXPECT_EQ(file.pages.size(), parsed.m_nrTexturePages);
    EXPECT_EQ(face.glyphs.size(), parsed.m_glyphMap.size());
    // Kerning pairs hang under their glyphs after parsing, so they are summed over all glyphs. A
    // pair dropped or merged with another makes the sum fall short.
    EXPECT_EQ(face.kernings.size(), [&] {
        size_t pairs = 0;
        for (const auto& entry : parsed.m_glyphMap)
            pairs += entry.second.kerningMap.size();
        return pairs;
    }());
    for (const auto& entry : parsed.m_glyphMap)
    {
        const CTypeFace::_XGLYPH& g = entry.second;
        // u1 and v1 are counted in texels, not as fractions of the page, hence the bound of 256.
        EXPECT_LE(g.u1 + float(g.width), 256.0f) << entry.first;
        EXPECT_LE(g.v1 + float(g.height), 256.0f) << entry.first;
    }
    // The euro sign also stands where typed names keep it.
    EXPECT_EQ(parsed.m_glyphMap.at(kEuro).width, parsed.m_glyphMap.at(kEuroInNames).width);

    // The picture of 'A' reached its page: some of its texels are covered.
    const CTypeFace::_XGLYPH& a = parsed.m_glyphMap.at('A');
    const tpl::Picture& page = file.pages[size_t(a.page)];
    // Counts texels more than half opaque. The row and column inside the page give the texel,
    // times 4 bytes, and + 3 picks its alpha.
    int covered = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            covered += page.rgba[((size_t(a.v1) + size_t(y)) * page.width + size_t(a.u1) + size_t(x)) * 4 + 3] > 128;
    // More covered texels than the glyph is wide means that at least two rows hold ink, so a
    // single stray line would not pass.
    EXPECT_GT(covered, a.width);

    const char* end = file.descriptor.data() + file.descriptor.size();
    const void* cursor = file.descriptor.data();
    // Both loaders move the same cursor, so the typeface has to be read before the glyph set.
    vantoFont::TypefaceLoader typeface(&cursor, end);
    vantoFont::GlyphSetLoader glyphs(&cursor, end);
    EXPECT_EQ(file.pages.size(), typeface.m_numPages);
    EXPECT_EQ(face.glyphs.size(), glyphs.m_gs->m_num);
    delete glyphs.m_gs;
    delete typeface.m_typeface;
}

TEST(FontFileTest, PageFilesAreNamedAsTheGameAsksForThem)
{
    // A single page keeps the bare name; from two pages on, numbers are added, starting at 1.
    EXPECT_EQ((std::vector<std::string>{"fonts/a.tex"}), PageFileNames("fonts/a", 1));
    EXPECT_EQ((std::vector<std::string>{"fonts/a1.tex", "fonts/a2.tex"}), PageFileNames("fonts/a", 2));
}

TEST(FontFileTest, EveryButtonHasAKeyAndAControllerPictureLabelledOnItsFace)
{
    std::string error;
    auto labels = GlyphRaster::Open(kDejaVu, 16, &error);
    ASSERT_TRUE(labels) << error;
    const std::vector<GlyphImage> pictures = DrawButtonPictures(32, 40, *labels);
    std::map<unsigned int, const GlyphImage*> byId;
    for (const GlyphImage& p : pictures)
    {
        byId[p.id] = &p;
        EXPECT_EQ(32, p.height);
        EXPECT_GE(p.width, 32);
        // The picture is centred in the second argument's height: (40 - 32) / 2 = 4.
        EXPECT_EQ(4, p.yoffset);
        EXPECT_EQ(p.width + 2, p.xadvance);
        // The face in one colour, the label in another on top of it.
        std::set<uint32_t> colours;
        for (size_t i = 0; i < p.rgba.size(); i += 4)
        {
            // Only fully opaque texels count, packed as 0xRRGGBB, so soft outer edges add no
            // colours.
            if (p.rgba[i + 3] == 255)
                colours.insert(uint32_t(p.rgba[i]) << 16 | uint32_t(p.rgba[i + 1]) << 8 | p.rgba[i + 2]);
        }
        // The controller picture of kButtonPad may be of one colour; the others need three.
        EXPECT_GE(colours.size(), p.id == kButtonPad + kControllerPictures ? 1u : 3u) << std::hex << p.id;
    }
    // Walks the ids as numbers, so the button constants must follow each other without gaps.
    for (unsigned int button = kButtonA; button <= kButtonPad; ++button)
    {
        EXPECT_EQ(1u, byId.count(button)) << std::hex << button;
        EXPECT_EQ(1u, byId.count(button + kControllerPictures)) << std::hex << button;
    }
    // Counted on the vector, because byId would hide two pictures with the same id.
    EXPECT_EQ(16u, pictures.size());
    // Enter is a word on a key: wider than the key of a single sign.
    EXPECT_GT(byId.at(kButtonA)->width, byId.at(kButtonOne)->width);
}
