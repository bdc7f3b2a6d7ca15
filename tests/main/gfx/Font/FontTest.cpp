/*
 * Checks where text lands, which face it is drawn from, how it is measured and what state printing
 * leaves behind. Most tests print through the null renderer and read back the recorded draw calls
 * as screen rectangles, one for each glyph. The arithmetic rests on a hand-made face of size 10
 * whose letters are 8 wide and whose lines are 12 high, so expected places can be worked out by
 * hand. The fonts look their faces up in the shared registry, which has to be filled before
 * anything is printed. The last test draws a real picture and needs OpenGL.
 */
#include "main/gfx/Font/Font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/Edition.h"
#include "host/gfx/Gfx.h"
#include "host/pad/PushedPadService.h"
#include "libs/vantogl/vantogl.h"
#include "main/gfx/Font/FontFixtures.h"
#include "main/gfx/Font/FontManager.h"
#include "main/gfx/Font/TypeFace.h"
#include "support/host/TestEdition.h"
#include "support/main/TestRenderer.h"

using namespace fontfixtures;

namespace
{

const unsigned int kDefaultFaceId = 0xE35E00DF;

// The bounds of one recorded draw call after its modelview matrix, with the colour and texture it
// was drawn with.
struct Quad
{
    float left, top, right, bottom;
    uint32_t colour;
    uint32_t texture;
};

// Starts each test with a registry that holds just the size-10 face, so at scale 1 a font of size
// 10 is drawn pixel for pixel. Tests that need another size add it with AddFace.
class FontTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CFontManager::ms_instance.Clear();
        m_face10 = AddFace(10);
    }
    void TearDown() override { CFontManager::ms_instance.Clear(); }

    // The glyph measures stay the same whatever the size: a face of size 20 also has letters 8
    // pixels wide. TheFaceFollowsTheSizeOnScreen relies on that.
    static CTypeFace* AddFace(int size)
    {
        const std::string descriptor = SimpleDescriptor(size);
        const std::vector<uint8_t> page = Page();
        return CFontManager::ms_instance.LoadTypeFaceFromMemory("default", descriptor.data(), descriptor.size(),
                                                                page.data(), page.size());
    }

    // Draws in pixel space (scaled by `scale`) and answers the glyph quads as they land on the screen.
    std::vector<Quad> Draw(const std::function<int()>& print, float scale = 1.0f)
    {
        // The printing happens inside the draw list; the recorded calls are read only after it has
        // been played.
        testrenderer::DrawList([&] {
            testrenderer::PixelSpace(scale);
            m_drawn = print();
        });
        std::vector<Quad> quads;
        for (const host::gfx::DrawCall& call : host::Gfx().NullReplays().Draws())
        {
            const auto& m = call.state.modelview.m;
            // Starts inside out, so that the first vertex sets all four edges.
            Quad q{1e9f, 1e9f, -1e9f, -1e9f, call.colour, call.state.texture.id};
            for (const auto& v : call.vertices)
            {
                // Vertices are recorded before the modelview matrix, whose last column is the
                // translation. Without this step the scale and the text's place would be missing
                // from the result.
                const float x = m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + m[0][3];
                const float y = m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + m[1][3];
                q.left = std::min(q.left, x);
                q.right = std::max(q.right, x);
                q.top = std::min(q.top, y);
                q.bottom = std::max(q.bottom, y);
            }
            quads.push_back(q);
        }
        return quads;
    }

    NullRenderer m_renderer;
    // Belongs to the registry and is gone once that is cleared.
    CTypeFace* m_face10 = nullptr;
    // What the last print answered, to be held against the number of quads recorded.
    int m_drawn = 0;
};

} // namespace

TEST_F(FontTest, FlagsPlaceTheTextInTheBox)
{
    // "AB" is 16 face pixels wide, one line is 12 high; glyphs sit 1 pixel below their line's top.
    struct Case
    {
        int flags;
        float left, top;
    };
    // In the box from 100 to 300 across, centring puts the left edge at 100 + (200 - 16) / 2 = 192
    // and right alignment at 300 - 16 = 284. Down the box, centring gives 100 + (100 - 12) / 2 =
    // 144 and the bottom 200 - 12 = 188, each plus the glyph's 1 pixel. The last two rows show
    // that centring wins when both flags of an axis are set.
    const Case cases[] = {
        {0, 100, 101},
        {kPrintCentreX, 192, 101},
        {kPrintRight, 284, 101},
        {kPrintCentreY, 100, 145},
        {kPrintBottom, 100, 189},
        {kPrintCentreX | kPrintCentreY, 192, 145},
        {kPrintCentreX | kPrintRight, 192, 101},
        {kPrintCentreY | kPrintBottom, 100, 145},
    };
    CFont font(kDefaultFaceId, 10);
    for (const Case& c : cases)
    {
        std::vector<Quad> quads = Draw([&] { return Print(font, c.flags, 100, 100, 200, 100, "AB"); });
        ASSERT_EQ(2u, quads.size()) << c.flags;
        EXPECT_FLOAT_EQ(c.left, quads[0].left) << c.flags;
        EXPECT_FLOAT_EQ(c.top, quads[0].top) << c.flags;
        EXPECT_FLOAT_EQ(c.left + 16, quads[1].right) << c.flags;
    }
}

// Ten letters make 80 pixels in a box 40 wide. A single word is not broken, so it runs from 80 to
// 160 around the box's middle at 120, 20 over on each side.
TEST_F(FontTest, AWordWiderThanTheBoxOverhangsBothSidesWhenCentred)
{
    CFont font(kDefaultFaceId, 10);
    std::vector<Quad> quads =
        Draw([&] { return PrintNoSnap(font, kPrintCentreX, 100.0f, 100.0f, 40.0f, 50.0f, "ABCDEFGHIJ"); });
    ASSERT_EQ(10u, quads.size());
    EXPECT_FLOAT_EQ(100.0f - quads.front().left, quads.back().right - 140.0f);
    EXPECT_FLOAT_EQ(80.0f, quads.front().left);
}

TEST_F(FontTest, EveryGlyphDrawnIsCounted)
{
    CFont font(kDefaultFaceId, 10);
    struct Case
    {
        const char* text;
        int glyphs;
    };
    const Case cases[] = {
        {"A B\nC", 4},           // spaces count, line feeds do not
        {"A\xC3\xA4", 2},        // the missing letter shows as '_'
        {"\xE2\x82\xAC\xE2", 1}, // a sequence cut short by the end of the text ends it
        {"", 0},
    };
    for (const Case& c : cases)
    {
        std::vector<Quad> quads = Draw([&] { return Print(font, 0, 0, 0, 300, 300, c.text); });
        EXPECT_EQ(c.glyphs, m_drawn) << c.text;
        // The answer must match the draws really made; a space counts because it is drawn too,
        // though it is 0 wide.
        EXPECT_EQ(size_t(c.glyphs), quads.size()) << c.text;
    }
}

TEST_F(FontTest, ButtonPicturesKeepTheirColoursInsideColouredText)
{
    std::vector<uint8_t> page = Page(64, 64);
    const std::string buttons = Descriptor(10, 12, 1, {CharLine({0xE000, 0, 0, 10, 10, 0, 0, 12, 0})});
    // The descriptor goes in first, then its page. The new glyph's page 0 becomes the face's
    // second page, which is why its quad has a texture of its own.
    ASSERT_TRUE(m_face10->AddFromMem(buttons.data(), buttons.size()));
    ASSERT_TRUE(m_face10->LoadTexturePageFromMem(page.data(), page.size()));

    CFont font(kDefaultFaceId, 10);
    // Colours hold the alpha in the lowest byte, so this is red at alpha 0x80.
    font.m_colour = 0xFF000080;
    std::vector<Quad> quads = Draw([&] {
        // The literal is split because a hex escape takes in every hex digit that follows: "\x80B"
        // would be read as one escape.
        return Print(font, 0, 0, 0, 300, 300,
                     "A\xEE\x80\x80"
                     "B");
    });
    ASSERT_EQ(3u, quads.size());
    EXPECT_EQ(0xFF000080u, quads[0].colour);
    EXPECT_EQ(0xFFFFFF80u, quads[1].colour) << "white with the font's alpha";
    EXPECT_EQ(0xFF000080u, quads[2].colour);
    EXPECT_NE(quads[0].texture, quads[1].texture);
    EXPECT_EQ(quads[0].texture, quads[2].texture);
}

// A text names a button by its key; while a game controller was the last thing used, by that controller's button.
TEST_F(FontTest, ButtonPicturesShowTheControllerWhileOneWasUsedLast)
{
    std::vector<uint8_t> page = Page(64, 64);
    // The key's picture is 30 wide and the controller's 10, so the width drawn tells which was
    // chosen. The controller's code lies 0x10 above the key's.
    const std::string buttons = Descriptor(
        10, 12, 1, {CharLine({0xE000, 0, 0, 30, 10, 0, 0, 32, 0}), CharLine({0xE010, 0, 0, 10, 10, 0, 0, 12, 0})});
    ASSERT_TRUE(m_face10->AddFromMem(buttons.data(), buttons.size()));
    ASSERT_TRUE(m_face10->LoadTexturePageFromMem(page.data(), page.size()));
    auto* pads = new host::PushedPadService();
    // The service is handed over here. The plain pointer is kept only to switch the controller on
    // and must not be used after StopPads.
    host::StartPads(std::unique_ptr<host::PadService>(pads));
    CFont font(kDefaultFaceId, 10);
    auto drawnWidth = [&] {
        std::vector<Quad> quads = Draw([&] { return Print(font, 0, 0, 0, 300, 300, "\xEE\x80\x80"); });
        // Any count of quads but one gives -1, which matches neither picture.
        return quads.size() == 1 ? quads[0].right - quads[0].left : -1.0f;
    };
    EXPECT_FLOAT_EQ(30.0f, drawnWidth()) << "Enter's key";
    // Taken while the key is still shown, to compare with the controller's narrower advance, 12
    // against 32.
    const int keyWidth = font.StringWidth("\xEE\x80\x80");
    pads->SetControllerUsedLast(true);
    EXPECT_FLOAT_EQ(10.0f, drawnWidth()) << "the controller's A";
    EXPECT_LT(font.StringWidth("\xEE\x80\x80"), keyWidth) << "measured as drawn";
    // Also keeps the pad service from lasting into later tests.
    host::StopPads();
    EXPECT_FLOAT_EQ(30.0f, drawnWidth()) << "no remotes: the keys";
}

TEST_F(FontTest, TheFaceFollowsTheSizeOnScreen)
{
    CTypeFace* face20 = AddFace(20);
    CFont font(kDefaultFaceId, 10);
    // A font of size 10 at scale 2 stands 20 pixels high, which the size-20 face meets exactly. At
    // 1.5 it stands 15 high, so the same face is shrunk and a letter is 8 * 15 / 20 = 6 wide. At
    // 0.5 it needs only 5, and the size-10 face is the smallest that will do.
    std::vector<Quad> doubled = Draw([&] { return Print(font, 0, 0, 0, 300, 300, "A"); }, 2.0f);
    ASSERT_EQ(1u, doubled.size());
    EXPECT_EQ(face20->TexturePage(0), doubled[0].texture);
    EXPECT_FLOAT_EQ(8.0f, doubled[0].right - doubled[0].left) << "drawn at the face's own size";

    std::vector<Quad> between = Draw([&] { return Print(font, 0, 0, 0, 300, 300, "A"); }, 1.5f);
    ASSERT_EQ(1u, between.size());
    EXPECT_EQ(face20->TexturePage(0), between[0].texture);
    EXPECT_FLOAT_EQ(6.0f, between[0].right - between[0].left) << "the larger face scaled down";

    std::vector<Quad> small = Draw([&] { return Print(font, 0, 0, 0, 300, 300, "A"); }, 0.5f);
    ASSERT_EQ(1u, small.size());
    EXPECT_EQ(m_face10->TexturePage(0), small[0].texture);

    // Scaled to nothing, the text makes no draws and the count is 0, not the 1 left from the print
    // before.
    EXPECT_TRUE(Draw([&] { return Print(font, 0, 0, 0, 300, 300, "A"); }, 0.0f).empty());
    EXPECT_EQ(0, m_drawn);
}

// Callers go on drawing after a print, so matrix mode, colour and transform must come back. Both
// print functions run between the two readings, with different alignments.
TEST_F(FontTest, PrintingLeavesTheRendererAsItWas)
{
    testrenderer::DrawList([&] {
        testrenderer::PixelSpace();
        // The translation is made in one mode and another is then left current, so a print that
        // ends in the mode it worked in would be noticed.
        vantoGlMatrixMode(3);
        vantoGlTranslate(13.0f, 7.0f, 0.0f);
        vantoGlUpdateMatrix();
        vantoGlMatrixMode(2);
        vantoGlColor(0x80402010u);
        float before[3];
        vantoGlTransformPoint(5.0f, 6.0f, 0.0f, &before[0], &before[1], &before[2]);
        CFont font(kDefaultFaceId, 10);
        // Differs from the colour set above, so a font colour left behind would show.
        font.m_colour = 0x00FF00FFu;
        EXPECT_EQ(3, Print(font, kPrintCentreX, 0, 0, 100, 100, "A B"));
        EXPECT_EQ(3, PrintNoSnap(font, kPrintBottom, 0.5f, 0.5f, 100.0f, 100.0f, "A B"));
        float after[3];
        vantoGlTransformPoint(5.0f, 6.0f, 0.0f, &after[0], &after[1], &after[2]);
        EXPECT_EQ(2, vantoGlGetMatrixMode());
        EXPECT_EQ(0x80402010u, vantoGlGetColor());
        EXPECT_FLOAT_EQ(before[0], after[0]);
        EXPECT_FLOAT_EQ(before[1], after[1]);
    });
}

TEST_F(FontTest, TextsAreMeasuredInTheCallersUnits)
{
    testrenderer::DrawList([&] {
        testrenderer::PixelSpace(
            2.0f); // two pixels per unit: the 20-pixel text is drawn from the size-10 face scaled up
        CFont font(kDefaultFaceId, 10);
        // Two letters of 8 less the kerning of 2; the 28 pixels on screen are turned back into 14
        // units.
        EXPECT_EQ(14, font.StringWidth("AV"));
        int width = 0;
        int height = 0;
        // "AB CD" is 16 + 4 + 16 = 36 wide and does not fit 30, so it wraps to two lines: 16 wide
        // and 2 * 12 = 24 high.
        font.StringSize("AB CD", width, height, 30);
        EXPECT_EQ(16, width);
        EXPECT_EQ(24, height);

        font.StringSize("AB CD", width, height, 1000);
        EXPECT_EQ(36, width);
        EXPECT_EQ(12, height);

        // At size 10 the text is exactly 36 by 12, so an exact fit counts as fitting. At size 11
        // it would be 39.6 wide.
        EXPECT_EQ(10, font.GetLargestFittingSize(40, "AB CD", 36, 12, false));
        // Nothing fits a box of 2 by 2, as even size 1 is about 6 wide; the answer stops at 1 and
        // does not reach 0.
        EXPECT_EQ(1, font.GetLargestFittingSize(40, "ABCDEFGH", 2, 2, false));
        // Trying out sizes must not change the font itself.
        EXPECT_EQ(10, font.m_size);
    });
}

// Unsnapped, the size on screen keeps its fraction and a whole unit goes on before the results are truncated: at
// 2.25 pixels a unit the 10-unit font stands 23 pixels high either way (22.5 + 0.5), so only the rounding differs.
TEST_F(FontTest, UnsnappedMeasuresKeepTheFractionOfAPixel)
{
    testrenderer::DrawList([&] {
        testrenderer::PixelSpace(2.25f);
        CFont font(kDefaultFaceId, 10);
        int width = 0, height = 0, looseWidth = 0, looseHeight = 0;
        // The size-10 face is scaled by 23 / 10, which makes the text 82.8 by 27.6 pixels, cut to
        // 82 by 27.
        font.StringSize("AB CD", width, height, 1000);
        font.StringSizeNoSnap("AB CD", looseWidth, looseHeight, 1000);
        // 82 pixels wide is 36.4 units, 27 high is 12.0.
        EXPECT_EQ(width, 36);
        // 36.4 plus the extra unit is 37.4, cut to 37; the height goes from 12 to 13 the same way.
        EXPECT_EQ(looseWidth, 37);
        EXPECT_EQ(height, 12);
        EXPECT_EQ(looseHeight, 13);
        // At 2 pixels a unit the size on screen is 20.5 unsnapped, against 20: a larger scale, up to a pixel.
        testrenderer::PixelSpace(2.0f);
        font.StringSize("AB CD", width, height, 1000);
        font.StringSizeNoSnap("AB CD", looseWidth, looseHeight, 1000);
        EXPECT_EQ(width, 36);
        // 36 * 20.5 / 20 is 36.9 at most; with the extra unit it is cut to 37.
        EXPECT_EQ(looseWidth, 37);
    });
}

TEST_F(FontTest, FormattedTextNeverRunsPastItsBuffer)
{
    CFont font(kDefaultFaceId, 10);
    const std::string wide(5000, 'A');
    testrenderer::DrawList([&] {
        testrenderer::PixelSpace();
        EXPECT_EQ(3, PrintFormated(font, 0, 0, 0, 300, 300, "%d%s", 12, "A"));
        // EXPECT_DEATH runs the print in a child process, so this test goes on after the overrun
        // has ended it.
        EXPECT_DEATH(PrintFormated(font, 0, 0, 0, 300, 300, "%s", wide.c_str()), "Buffer overrun");
        // From here to the end of the block the edition is another one, in which a text too long
        // is cut off where it ended the program before. 4095 characters and their closing zero
        // make 4096 bytes.
        ScopedEdition release(kEuropeEdition);
        // The box is wide enough for 4095 * 8 = 32760 pixels, so the text stays on one line.
        EXPECT_EQ(4095, PrintFormated(font, 0, 0, 0, 100000, 300, "%s", wide.c_str()));
    });
}

// Stands outside the fixture because it needs the OpenGL form of the renderer, where the fixture
// makes the null one.
TEST(FontPictureTest, PrintedTextShowsInsideItsBoxOnly)
{
    NullRenderer renderer(host::GfxForm::kOpenGl);
    if (host::Gfx().Form() != host::GfxForm::kOpenGl)
        GTEST_SKIP() << "no OpenGL context on this machine";
    CFontManager::ms_instance.Clear();
    // The built-in face is used since it has real glyph pictures, including the two accented
    // letters; the fixtures' pages are plain white.
    CFontManager::ms_instance.Init();

    // A box of the virtual screen; on the 640 x 480 picture it covers x 150..375, y 150..200.
    const int boxX = 400, boxY = 300, boxW = 600, boxH = 100;
    CFont font(kDefaultFaceId, 60);
    testrenderer::DrawList(
        [&] { Print(font, kPrintCentreX | kPrintCentreY, boxX, boxY, boxW, boxH, "Hello \xC3\xA5\xC3\xB8"); });
    const std::vector<uint8_t> rgb = testrenderer::SwapAndRead();
    // Cleared by hand while the renderer still exists, as there is no TearDown here.
    CFontManager::ms_instance.Clear();

    int inside = 0;
    int outside = 0;
    // The division cuts down, so one pixel is added on the right and at the bottom for edges that
    // fall inside a pixel.
    const int left = boxX * 640 / 1707, right = (boxX + boxW) * 640 / 1707 + 1;
    const int top = boxY / 2, bottom = (boxY + boxH) / 2 + 1;
    for (int y = 0; y < 480; ++y)
    {
        for (int x = 0; x < 640; ++x)
        {
            const testrenderer::Rgb c = testrenderer::PixelAt(rgb, x, y);
            // Only pixels of at least middling brightness count as text, so faint glyph edges and
            // the dark background are passed over.
            if (c.r + c.g + c.b < 3 * 128)
                continue;
            if (x >= left && x <= right && y >= top && y <= bottom)
                ++inside;
            else
                ++outside;
        }
    }
    // Guards against an empty picture, which would pass the check for pixels outside.
    EXPECT_GT(inside, 100) << "glyph pixels inside the box";
    EXPECT_EQ(0, outside) << "nothing outside it";
}
