#include "fontwriter/FontFile.h"

#include <gtest/gtest.h>

#include <set>

#include "fontwriter/ButtonPictures.h"
#include "fontwriter/CharacterSets.h"
#include "fontwriter/GlyphRaster.h"
#include "libs/vantoFont/vantoFont.h"
#include "main/gfx/Font/TypeFace.h"

using namespace fontwriter;

namespace
{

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
    ASSERT_GT(file.pages.size(), 1u) << "a 256-pixel page cannot hold the whole face at 40 pixels";

    CTypeFace parsed;
    ASSERT_TRUE(parsed.LoadFromMem(file.descriptor.data(), file.descriptor.size()));
    EXPECT_EQ(40, parsed.m_fontSize);
    EXPECT_EQ(file.pages.size(), parsed.m_nrTexturePages);
    EXPECT_EQ(face.glyphs.size(), parsed.m_glyphMap.size());
    EXPECT_EQ(face.kernings.size(), [&] {
        size_t pairs = 0;
        for (const auto& entry : parsed.m_glyphMap)
            pairs += entry.second.kerningMap.size();
        return pairs;
    }());
    for (const auto& entry : parsed.m_glyphMap)
    {
        const CTypeFace::_XGLYPH& g = entry.second;
        EXPECT_LE(g.u1 + float(g.width), 256.0f) << entry.first;
        EXPECT_LE(g.v1 + float(g.height), 256.0f) << entry.first;
    }
    // The euro sign also stands where typed names keep it.
    EXPECT_EQ(parsed.m_glyphMap.at(kEuro).width, parsed.m_glyphMap.at(kEuroInNames).width);

    // The picture of 'A' reached its page: some of its texels are covered.
    const CTypeFace::_XGLYPH& a = parsed.m_glyphMap.at('A');
    const tpl::Picture& page = file.pages[size_t(a.page)];
    int covered = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            covered += page.rgba[((size_t(a.v1) + size_t(y)) * page.width + size_t(a.u1) + size_t(x)) * 4 + 3] > 128;
    EXPECT_GT(covered, a.width);

    const char* end = file.descriptor.data() + file.descriptor.size();
    const void* cursor = file.descriptor.data();
    vantoFont::TypefaceLoader typeface(&cursor, end);
    vantoFont::GlyphSetLoader glyphs(&cursor, end);
    EXPECT_EQ(file.pages.size(), typeface.m_numPages);
    EXPECT_EQ(face.glyphs.size(), glyphs.m_gs->m_num);
    delete glyphs.m_gs;
    delete typeface.m_typeface;
}

TEST(FontFileTest, PageFilesAreNamedAsTheGameAsksForThem)
{
    EXPECT_EQ((std::vector<std::string>{"fonts/a.tex"}), PageFileNames("fonts/a", 1));
    EXPECT_EQ((std::vector<std::string>{"fonts/a1.tex", "fonts/a2.tex"}), PageFileNames("fonts/a", 2));
}

TEST(FontFileTest, ButtonPicturesAreColouredAndLabelled)
{
    std::string error;
    auto labels = GlyphRaster::Open(kDejaVu, 20, &error);
    ASSERT_TRUE(labels) << error;
    const std::vector<GlyphImage> pictures = DrawButtonPictures(32, 40, *labels);
    std::set<unsigned int> ids;
    for (const GlyphImage& p : pictures)
    {
        ids.insert(p.id);
        EXPECT_EQ(32, p.width);
        EXPECT_EQ(4, p.yoffset);
        int coloured = 0;
        int white = 0;
        for (size_t i = 0; i < p.rgba.size(); i += 4)
        {
            if (p.rgba[i + 3] < 255)
                continue;
            coloured += p.rgba[i] != 255 || p.rgba[i + 1] != 255;
            white += p.rgba[i] == 255 && p.rgba[i + 1] == 255 && p.rgba[i + 2] == 255;
        }
        EXPECT_GT(coloured, 100) << std::hex << p.id;
        if (p.id != kButtonPad)
        {
            EXPECT_GT(white, 5) << std::hex << p.id << " has a label";
        }
    }
    EXPECT_EQ(8u, ids.size());
    EXPECT_EQ(1u, ids.count(kButtonA));
    EXPECT_EQ(1u, ids.count(kButtonHome));
}
