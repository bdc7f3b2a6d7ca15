// Pictures drawn through the renderer with OpenGL (Mesa's software renderer under SDL's offscreen driver),
// probed at chosen pixels after the copy-out.
#include "host/gfx/Gfx.h"
#include "host/gfx/PngFile.h"
#include "libs/vantogl/vantogl.h"
#include "main/gfx/vgl_interface.h"
#include "support/host/TestHost.h"
#include "support/main/TestRenderer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>

using testrenderer::Rgb;

namespace
{
// SetUp starts a renderer with default options, and tests that need others call Start again before
// drawing. A skip raised during SetUp keeps the test body from running on a machine without
// OpenGL.
class GlPictureTest : public ::testing::Test
{
protected:
    void SetUp() override { Start({}); }
    void TearDown() override { testrenderer::Stop(); }

    void Start(testrenderer::Options options)
    {
        // Set here so that no test can forget it; callers fill in the other options.
        options.form = host::GfxForm::kOpenGl;
        testrenderer::Start(options);
        if (host::Gfx().Form() != host::GfxForm::kOpenGl)
            GTEST_SKIP() << "no OpenGL context on this machine";
    }

    // The pixel under a point of the 1707 x 960 virtual screen on a 16:9 set.
    static Rgb At(const std::vector<uint8_t>& rgb, float vx, float vy)
    {
        // Scales to a 640 x 480 picture: (800, 450) becomes pixel (299, 225). The 4:3 and PAL
        // tests have another scale and probe pixels directly.
        return testrenderer::PixelAt(rgb, static_cast<int>(vx * 640.0f / 1707.0f), static_cast<int>(vy * 0.5f));
    }

    // Compares each channel by itself and leaves a little room for rounding in blending and
    // scaling.
    static void ExpectNear(const Rgb& got, const Rgb& want, const std::string& what, int tolerance = 2)
    {
        EXPECT_NEAR(got.r, want.r, tolerance) << what << ": " << testrenderer::Describe(got);
        EXPECT_NEAR(got.g, want.g, tolerance) << what << ": " << testrenderer::Describe(got);
        EXPECT_NEAR(got.b, want.b, tolerance) << what << ": " << testrenderer::Describe(got);
    }

    // Builds a texture whose colour depends on the column alone. The file bytes go into the
    // caller's vector, so they live on after this helper returns.
    static uint32_t TextureFromFile(std::vector<uint8_t>& file, uint32_t width, uint32_t height,
                                    const std::function<uint32_t(uint32_t x)>& column)
    {
        std::vector<uint32_t> pixels;
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x)
                pixels.push_back(column(x));
        file = testrenderer::RawTextureFile(width, height, pixels);
        return vantoGlCreateTextureRef(file.data(), static_cast<u32>(file.size()));
    }

    // Leaves blend mode 0 and its own colour set, so a caller that wants others must set them
    // afterwards.
    static void FullScreenQuad(uint32_t colour)
    {
        vantoSetBlendmode(0);
        vantoGlColor(colour);
        vantoGlDrawQuadTL(0, 0, 0, 1707, 960);
    }
};
}

TEST_F(GlPictureTest, BlendModesOverAnOpaqueBackground)
{
    struct Case
    {
        // The quad is (100, 50, 25) at about half alpha over (200, 100, 50). Mode 1 mixes them:
        // 100 / 2 + 200 / 2 = 150. Mode 2 adds them without alpha: 100 + 200 is cut to 255, and 50
        // + 100 = 150. Mode 4 leaves the background as it was.
        int mode;
        Rgb expected;
    } cases[] = {
        {0, {100, 50, 25}},  {1, {150, 75, 37}}, {2, {255, 150, 75}}, {3, {100, 50, 25}},
        {4, {200, 100, 50}}, {5, {100, 50, 25}}, {6, {100, 50, 25}},  {9, {150, 75, 37}},
    };
    for (const Case& c : cases)
    {
        // The background is redrawn for each mode, so one blend does not build on the last.
        testrenderer::DrawList([&] {
            FullScreenQuad(0xC86432FFu);
            vantoSetBlendmode(c.mode);
            vantoGlColor(0x64321980u);
            vantoGlDrawQuadTL(400, 200, 0, 800, 500);
        });
        const std::vector<uint8_t> picture = testrenderer::SwapAndRead();
        // The quad covers x 400 to 1200 and y 200 to 700, so this probes its centre and the next
        // line a point well outside it.
        ExpectNear(At(picture, 800, 450), c.expected, "mode " + std::to_string(c.mode));
        ExpectNear(At(picture, 200, 100), {200, 100, 50}, "outside the quad, mode " + std::to_string(c.mode));
    }
}

TEST_F(GlPictureTest, SpriteIsTextureTimesColourAndWrapsByTextureSize)
{
    // Declared for the whole test, so the texture files outlast the draws that use them.
    std::vector<uint8_t> mirrorFile, clampFile, flatFile;
    // Red on the left half, blue on the right; 4 wide mirrors, 6 wide clamps.
    const uint32_t mirror =
        TextureFromFile(mirrorFile, 4, 4, [](uint32_t x) { return x < 2 ? 0xFF0000FFu : 0x0000FFFFu; });
    const uint32_t clamp =
        TextureFromFile(clampFile, 6, 4, [](uint32_t x) { return x < 3 ? 0xFF0000FFu : 0x0000FFFFu; });
    const uint32_t flat = TextureFromFile(flatFile, 2, 2, [](uint32_t) { return 0xC86432FFu; });

    struct Case
    {
        const char* name;
        uint32_t texture;
        uint32_t colour;
        float u; // probed texture coordinate across a sprite that runs u from 0 to 2
        Rgb expected;
    } cases[] = {
        {"mirror, first copy", mirror, 0xFFFFFFFFu, 0.25f, {255, 0, 0}},
        {"mirror, turned back", mirror, 0xFFFFFFFFu, 1.25f, {0, 0, 255}},
        {"mirror, turned back to red", mirror, 0xFFFFFFFFu, 1.75f, {255, 0, 0}},
        {"clamp holds the edge", clamp, 0xFFFFFFFFu, 1.75f, {0, 0, 255}},
        {"texture times colour", flat, 0x808080FFu, 0.5f, {100, 50, 25}},
    };
    for (const Case& c : cases)
    {
        testrenderer::DrawList([&] {
            vantoSetBlendmode(0);
            vantoGlColor(c.colour);
            vantoGlSetTexture(c.texture);
            vantoGlDrawSpriteTLUV(0, 0, 0, 1707, 960, 0.0f, 0.0f, 2.0f, 1.0f);
        });
        const std::vector<uint8_t> picture = testrenderer::SwapAndRead();
        // The sprite spans the screen while u runs from 0 to 2, so u = 0.25 lies at x = 1707 *
        // 0.25 / 2, about 213.
        ExpectNear(At(picture, 1707.0f * c.u / 2.0f, 480), c.expected, c.name);
    }
}

TEST_F(GlPictureTest, VertexColourStripIgnoresTheCurrentColour)
{
    const int strip = vantoGlGetBuffer(4);
    vantoGlVertex* v = vantoGlLockBuffer(strip);
    // The corners go top left, bottom left, top right, bottom right, the zigzag a triangle strip
    // needs to fill the rectangle. They are written between lock and unlock.
    v[0] = {400, 200, 0, 0xFF0000FFu, 0, 0};
    v[1] = {400, 700, 0, 0xFF0000FFu, 0, 1};
    v[2] = {1200, 200, 0, 0x00FF00FFu, 1, 0};
    v[3] = {1200, 700, 0, 0x00FF00FFu, 1, 1};
    vantoGlUnlockBuffer(strip);
    testrenderer::DrawList([&] {
        // Black, so the strip would come out black if the current colour were applied to it.
        vantoGlColor(0x000000FFu);
        vantoGlDrawBufferVertexColour(strip);
    });
    std::vector<uint8_t> picture = testrenderer::SwapAndRead();
    // x = 420 is 20 of 800 units into the ramp, so red is 255 * 0.975, about 249, and green about
    // 6. The wider tolerance allows for the ramp changing from one pixel to the next.
    ExpectNear(At(picture, 420, 450), {249, 6, 0}, "near the red side", 4);
    ExpectNear(At(picture, 800, 450), {128, 127, 0}, "halfway", 4);
    ExpectNear(At(picture, 1180, 450), {6, 249, 0}, "near the green side", 4);

    // The plain strip takes the current colour instead.
    testrenderer::DrawList([&] {
        vantoGlColor(0x0000FFFFu);
        vantoGlDrawBuffer(strip);
    });
    picture = testrenderer::SwapAndRead();
    ExpectNear(At(picture, 420, 450), {0, 0, 255}, "plain strip");
}

TEST_F(GlPictureTest, SmallestScreenSizeShrinksThePictureAboutTheCentre)
{
    // Takes the picture to 60 percent: 640 * 0.6 = 384 and 480 * 0.6 = 288, with margins of (640 -
    // 384) / 2 = 128 and (480 - 288) / 2 = 96.
    SetScreenSizeGL(0);
    testrenderer::DrawList([] { FullScreenQuad(0xFFFFFFFFu); });
    const std::vector<uint8_t> picture = testrenderer::SwapAndRead();
    // Viewport 384 x 288 at (128, 96); outside it the clear colour shows.
    ExpectNear(testrenderer::PixelAt(picture, 130, 100), {255, 255, 255}, "inside, top left");
    // The viewport ends at x = 128 + 384 = 512 and y = 96 + 288 = 384, so the probes at 509 and
    // 514 lie on either side of its right edge.
    ExpectNear(testrenderer::PixelAt(picture, 509, 380), {255, 255, 255}, "inside, bottom right");
    ExpectNear(testrenderer::PixelAt(picture, 125, 200), {0, 0, 0}, "left of it");
    ExpectNear(testrenderer::PixelAt(picture, 300, 93), {0, 0, 0}, "above it");
    ExpectNear(testrenderer::PixelAt(picture, 514, 200), {0, 0, 0}, "right of it");
}

TEST_F(GlPictureTest, FourByThreeSetShowsTheCentral1280Columns)
{
    testrenderer::Options options;
    options.wideScreen = false;
    Start(options);
    testrenderer::DrawList([] {
        vantoSetBlendmode(0);
        vantoGlColor(0xFF0000FFu);
        // The two red quads fill the columns a 4:3 set cuts off, (1707 - 1280) / 2 = 213.5 on each
        // side. Red at an edge would mean that too much is shown.
        vantoGlDrawQuadTL(0, 0, 0, 213, 960);
        vantoGlDrawQuadTL(1494, 0, 0, 213, 960);
        vantoGlColor(0x00FF00FFu);
        // The green strips lie just inside the cut. At 640 / 1280 they are 10 pixels wide, so
        // pixel 0 is green and pixel 20 is already past the strip.
        vantoGlDrawQuadTL(213.5f, 0, 0, 20, 960);
        vantoGlDrawQuadTL(1473.5f, 0, 0, 20, 960);
    });
    const std::vector<uint8_t> picture = testrenderer::SwapAndRead();
    ExpectNear(testrenderer::PixelAt(picture, 0, 240), {0, 255, 0}, "left edge");
    ExpectNear(testrenderer::PixelAt(picture, 639, 240), {0, 255, 0}, "right edge");
    ExpectNear(testrenderer::PixelAt(picture, 20, 240), {0, 0, 0}, "past the left strip");
}

TEST_F(GlPictureTest, SwapShowsThePreviousFrameAndCapturesIt)
{
    testrenderer::Options options;
    options.captureFrames = {2, 3};
    Start(options);
    const std::string dir = testhost::ScratchDir();
    // Files from an earlier run would break the check that frame 1 is not captured, and could
    // stand in for captures that were never written.
    for (int frame = 1; frame <= 3; ++frame)
        std::remove((dir + "/frame_0000" + std::to_string(frame) + ".png").c_str());

    const uint32_t colours[3] = {0xFF0000FFu, 0x00FF00FFu, 0x0000FFFFu};
    // One frame behind the colours drawn: black first, then the red of frame 1 and the green of
    // frame 2.
    const Rgb expectedShown[3] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}};
    for (int frame = 0; frame < 3; ++frame)
    {
        testrenderer::RunFrame([&] { FullScreenQuad(colours[frame]); });
        std::vector<uint8_t> shown;
        ASSERT_TRUE(host::Gfx().ReadCopiedOut(shown));
        ExpectNear(testrenderer::PixelAt(shown, 320, 240), expectedShown[frame], "frame " + std::to_string(frame + 1));
    }

    uint32_t width = 0, height = 0;
    std::vector<uint8_t> png;
    EXPECT_FALSE(host::gfx::ReadPngFile(dir + "/frame_00001.png", width, height, png));
    ASSERT_TRUE(host::gfx::ReadPngFile(dir + "/frame_00002.png", width, height, png));
    EXPECT_EQ(width, 640u);
    EXPECT_EQ(height, 480u);
    // The capture holds what was shown in frame 2, which is the red drawn in frame 1.
    ExpectNear(testrenderer::PixelAt(png, 100, 100), {255, 0, 0}, "capture of frame 2");
    ASSERT_TRUE(host::gfx::ReadPngFile(dir + "/frame_00003.png", width, height, png));
    ExpectNear(testrenderer::PixelAt(png, 100, 100), {0, 255, 0}, "capture of frame 3");
}

TEST_F(GlPictureTest, PalSetsDrawA528LinePicture)
{
    testrenderer::Options options;
    options.tvFormat = host::kTvPal;
    Start(options);
    EXPECT_EQ(vantoGlDisplayHeight(), 528u);
    testrenderer::DrawList([] {
        vantoSetBlendmode(0);
        vantoGlColor(0xFFFF00FFu);
        // The band starts at 900 * 528 / 960 = 495, so row 520 is inside it and row 480 above it.
        vantoGlDrawQuadTL(0, 900, 0, 1707, 60);
    });
    const std::vector<uint8_t> picture = testrenderer::SwapAndRead();
    // Three bytes a pixel, with 528 rows instead of 480.
    ASSERT_EQ(picture.size(), 640u * 528u * 3u);
    ExpectNear(testrenderer::PixelAt(picture, 320, 520), {255, 255, 0}, "bottom band");
    ExpectNear(testrenderer::PixelAt(picture, 320, 480), {0, 0, 0}, "above it");
}

TEST_F(GlPictureTest, ScissorCutsDraws)
{
    testrenderer::DrawList([] {
        // The first two values bound the width as fractions of the picture: 0 to 0.5 ends at
        // column 320, and the probes at 318 and 322 straddle it.
        vantoGlSetScissorRegion(0.0f, 0.5f, 0.0f, 1.0f);
        FullScreenQuad(0xFFFFFFFFu);
    });
    const std::vector<uint8_t> picture = testrenderer::SwapAndRead();
    ExpectNear(testrenderer::PixelAt(picture, 318, 240), {255, 255, 255}, "left half");
    ExpectNear(testrenderer::PixelAt(picture, 322, 240), {0, 0, 0}, "right half");
}

TEST_F(GlPictureTest, AnotherThreadMayDrawWhileTheMainThreadWaits)
{
    // The loading screen draws its frames from the boot loading thread while the main thread joins it.
    std::thread loader([] {
        testrenderer::DrawList([] { FullScreenQuad(0x00FF00FFu); });
        // The swap belongs to the loading thread too, so the main thread just reads the finished
        // picture after the join.
        vantoGlDisplaySwapBuffers();
    });
    // The join keeps the two threads from drawing at the same time and has to come before anything
    // else touches the renderer.
    loader.join();
    std::vector<uint8_t> shown;
    ASSERT_TRUE(host::Gfx().ReadCopiedOut(shown));
    ExpectNear(testrenderer::PixelAt(shown, 320, 240), {0, 255, 0}, "drawn by the loading thread");

    // Drawing must still work from the main thread after another thread has used the renderer.
    testrenderer::DrawList([] { FullScreenQuad(0x0000FFFFu); });
    ExpectNear(testrenderer::PixelAt(testrenderer::SwapAndRead(), 320, 240), {0, 0, 255}, "then by the main thread");
}
