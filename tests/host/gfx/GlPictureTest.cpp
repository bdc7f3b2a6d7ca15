// The picture as OpenGL draws it: draws whose blending could only give the source back are drawn without it and
// look the same, a texture given new pixels shows them, the copied-out picture keeps clear of the set's gamma while
// the window shows it through the gamma (drawn by OpenGL, or read back for the window's surface), and a window of
// another shape gets black bars.
#include "host/gfx/GlApi.h"
#include "host/gfx/GlPresenter.h"
#include "host/gfx/GlReplayer.h"
#include "host/gfx/GlWindow.h"
#include "host/gfx/ListRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

using namespace host::gfx;
using host::TextureImage;
using host::TextureTable;

namespace
{
const uint32_t kWidth = 8;
const uint32_t kHeight = 6;

struct Rgb
{
    int r, g, b;
};

TextureImage Uniform(uint32_t rgba)
{
    TextureImage image;
    image.width = image.height = 2;
    std::vector<uint8_t> texels;
    for (int i = 0; i < 4; ++i)
        texels.insert(texels.end(), {static_cast<uint8_t>(rgba >> 24), static_cast<uint8_t>(rgba >> 16),
                                     static_cast<uint8_t>(rgba >> 8), static_cast<uint8_t>(rgba)});
    image.levels.push_back(texels);
    return image;
}

class GlPictureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (!m_window.Open(16, 9) || !m_window.MakeCurrent() || !m_replayer.Init(kWidth, kHeight))
            GTEST_SKIP() << "no OpenGL context";
    }
    void TearDown() override
    {
        if (!m_window.IsOpen())
            return;
        m_replayer.Shutdown();
        m_window.Release();
        m_window.Close();
    }

    // One list: each draw covers the whole picture in the given blend mode, colour and texture (0: none), or as a
    // strip coloured by its vertices, the first in the colour and the others in it with their own alpha.
    struct Layer
    {
        uint32_t blend;
        uint32_t colour;
        uint32_t texture;
        bool vertexColours = false;
        uint32_t laterVertexAlpha = 0xFF;
        float shift = 0.0f; // to the right, in pixels
    };
    // The whole picture, RGB rows.
    std::vector<uint8_t> DrawPicture(const std::vector<Layer>& layers)
    {
        std::vector<uint8_t> list(16384);
        ListRecorder recorder;
        recorder.Begin(list.data(), static_cast<uint32_t>(list.size()), ++m_serial);
        recorder.SetViewport({0, 0, static_cast<int32_t>(kWidth), static_cast<int32_t>(kHeight)});
        recorder.SetScissor({0, 0, static_cast<int32_t>(kWidth), static_cast<int32_t>(kHeight)});
        for (const Layer& layer : layers)
        {
            recorder.SetBlend(layer.blend);
            recorder.SetTexture({layer.texture, 0});
            const float left = -1.0f + 2.0f * layer.shift / kWidth, right = left + 2.0f;
            const ListVertex corners[4] = {{left, -1, 0, layer.colour, 0, 0},
                                           {right, -1, 0, layer.colour, 1, 0},
                                           {right, 1, 0, layer.colour, 1, 1},
                                           {left, 1, 0, layer.colour, 0, 1}};
            if (layer.vertexColours)
            {
                ListVertex strip[4] = {corners[0], corners[1], corners[3], corners[2]};
                for (int i = 1; i < 4; ++i)
                    strip[i].col = (layer.colour & 0xFFFFFF00u) | layer.laterVertexAlpha;
                recorder.Draw(DrawKind::kStripVertexColour, 0, strip, 4);
            }
            else
            {
                recorder.Draw(layer.texture ? DrawKind::kSprite : DrawKind::kUntexturedQuad, layer.colour, corners, 4);
            }
        }
        m_replayer.Replay(list.data(), recorder.End());
        std::vector<uint8_t> rgb(kWidth * kHeight * 3);
        glBindTexture(GL_TEXTURE_2D, m_replayer.PictureTexture());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        return rgb;
    }
    // One pixel: a corner of a strip's second triangle, which its first vertex is no part of.
    Rgb Draw(const std::vector<Layer>& layers)
    {
        const std::vector<uint8_t> rgb = DrawPicture(layers);
        const size_t at = 3 * (kWidth - 1);
        return {rgb[at], rgb[at + 1], rgb[at + 2]};
    }

    GlWindow m_window;
    TextureTable m_textures;
    GlReplayer m_replayer{m_textures};
    uint32_t m_serial = 0;
};

void ExpectNear(const Rgb& got, const Rgb& expected, const char* what)
{
    EXPECT_NEAR(got.r, expected.r, 1) << what;
    EXPECT_NEAR(got.g, expected.g, 1) << what;
    EXPECT_NEAR(got.b, expected.b, 1) << what;
}
} // namespace

TEST_F(GlPictureTest, DrawsBlendWhereTheyCanShowWhatLiesUnder)
{
    const uint32_t opaque = m_textures.Create(Uniform(0x0000FFFFu));
    const uint32_t clear = m_textures.Create(Uniform(0x0000FF80u));
    const Layer red = {1, 0xFF0000FFu, 0};
    const struct Case
    {
        const char* what;
        Layer layer;
        Rgb expected;
    } cases[] = {
        {"opaque texture, opaque colour", {1, 0xFFFFFFFFu, opaque}, {0, 0, 255}},
        {"opaque texture, half colour", {1, 0xFFFFFF80u, opaque}, {127, 0, 128}},
        {"half texture, opaque colour", {1, 0xFFFFFFFFu, clear}, {127, 0, 128}},
        {"untextured, opaque colour", {9, 0x00FF00FFu, 0}, {0, 255, 0}},
        {"untextured, half colour", {9, 0x00FF0080u, 0}, {127, 128, 0}},
        {"additive, opaque colour", {2, 0x00FF00FFu, 0}, {255, 255, 0}},
        {"by the picture's alpha, half colour", {5, 0x00FF0080u, 0}, {0, 255, 0}},
        {"vertex colours, all opaque", {1, 0x00FF00FFu, 0, true, 0xFF}, {0, 255, 0}},
        {"vertex colours, all but the first half", {1, 0x00FF00FFu, 0, true, 0x80}, {127, 128, 0}},
    };
    for (const Case& c : cases)
        ExpectNear(Draw({red, c.layer}), c.expected, c.what);
}

TEST_F(GlPictureTest, ASpriteShowsItsTexelsFilteredUnlessItLaysThemOneToAPixel)
{
    // A chequerboard of the picture's size: laid on the picture as it is, every pixel is one texel; half a pixel
    // to the side, every pixel between the picture's edges mixes two.
    TextureImage board;
    board.width = kWidth;
    board.height = kHeight;
    board.levels.emplace_back();
    for (uint32_t y = 0; y < kHeight; ++y)
        for (uint32_t x = 0; x < kWidth; ++x)
        {
            const uint8_t value = (x + y) % 2 ? 0xFF : 0x00;
            board.levels[0].insert(board.levels[0].end(), {value, value, value, 0xFF});
        }
    const uint32_t texture = m_textures.Create(board);
    for (float shift : {0.0f, 0.5f})
    {
        SCOPED_TRACE(shift);
        const std::vector<uint8_t> picture = DrawPicture({{1, 0xFFFFFFFFu, texture, false, 0xFF, shift}});
        for (uint32_t y = 0; y < kHeight; ++y)
            for (uint32_t x = 1; x < kWidth; ++x)
            {
                const int value = picture[3 * (y * kWidth + x)];
                const int left = picture[3 * (y * kWidth + x - 1)];
                if (shift == 0.0f)
                    EXPECT_TRUE((value == 0 && left == 255) || (value == 255 && left == 0)) << x << "," << y;
                else
                    EXPECT_NEAR(value, 128, 1) << x << "," << y;
            }
    }
}

TEST_F(GlPictureTest, AnUpdatedTextureShowsItsNewPixelsAndBlendsAsTheyAsk)
{
    const uint32_t picture = m_textures.Create(Uniform(0x0000FFFFu));
    const TextureImage green = Uniform(0x00FF00FFu);
    const TextureImage halfWhite = Uniform(0xFFFFFF80u);
    const Layer red = {1, 0xFF0000FFu, 0};
    const Layer shown = {1, 0xFFFFFFFFu, picture};
    ExpectNear(Draw({red, shown}), {0, 0, 255}, "first pixels");
    ASSERT_TRUE(m_textures.Update(picture, green.levels[0].data()));
    ExpectNear(Draw({red, shown}), {0, 255, 0}, "new pixels");
    ASSERT_TRUE(m_textures.Update(picture, halfWhite.levels[0].data()));
    ExpectNear(Draw({red, shown}), {255, 128, 128}, "new pixels that are half clear");
}

TEST_F(GlPictureTest, TheWindowShowsTheCopiedOutPictureThroughTheSetsGammaAndBlackBars)
{
    GLuint picture = 0;
    glGenTextures(1, &picture);
    glBindTexture(GL_TEXTURE_2D, picture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Dark levels, where the gamma lifts a level most, to light ones, where it lifts least.
    for (int grey : {1, 17, 100, 250})
    {
        SCOPED_TRACE(grey);
        const std::vector<uint8_t> texels(kWidth * kHeight * 3, static_cast<uint8_t>(grey));
        glBindTexture(GL_TEXTURE_2D, picture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, kWidth, kHeight, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
        for (float gamma : {1.0f, 1.1f})
        {
            SCOPED_TRACE(gamma);
            GlPresenter presenter;
            ASSERT_TRUE(presenter.Init(kWidth, kHeight, gamma));
            presenter.CopyOut(picture);
            std::vector<uint8_t> copied;
            presenter.ReadCopiedOut(copied);
            EXPECT_EQ(copied, texels) << "captures are the frame buffer, before the video output's gamma";

            // Read back for the window's own surface, the frame buffer is as the set shows it, blue first.
            const int shown = static_cast<int>(std::lround(255.0 * std::pow(grey / 255.0, 1.0 / gamma)));
            const std::vector<uint32_t>& shownPixels = presenter.Shown();
            ASSERT_EQ(shownPixels.size(), kWidth * kHeight);
            EXPECT_NEAR(static_cast<int>(shownPixels.back() & 0xFF), shown, 1);
            EXPECT_EQ(shownPixels.back() & 0xFFFFFFu, (shownPixels.back() & 0xFF) * 0x010101u);

            // Whatever the window held before, a picture of the window's shape covers it all and another shape
            // leaves black bars at the sides.
            std::vector<uint8_t> window(16 * 9 * 3);
            for (bool widescreen : {true, false})
            {
                glBindFramebuffer(GL_FRAMEBUFFER, 0);
                glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
                glClear(GL_COLOR_BUFFER_BIT);
                presenter.Present(16, 9, widescreen, false);
                glReadPixels(0, 0, 16, 9, GL_RGB, GL_UNSIGNED_BYTE, window.data());
                const int middle = window[3 * (4 * 16 + 8)];
                const int edge = window[3 * (4 * 16 + 0)];
                EXPECT_NEAR(middle, shown, 1) << (widescreen ? "16:9" : "4:3");
                EXPECT_EQ(edge, widescreen ? middle : 0) << (widescreen ? "16:9" : "4:3");
            }
            presenter.Shutdown();
        }
    }
    glDeleteTextures(1, &picture);
}
