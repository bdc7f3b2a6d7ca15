/*
 * Checks the debug overlays: the safe-zone bands as recorded draw calls, the same bands as pixels
 * of a rendered picture, and the update counter against a stepped clock. The first test compares
 * virtual coordinates and then runs them through the projection of each draw. The second needs a
 * real OpenGL context and is skipped without one. Every test starts the test renderer itself and
 * has to stop it again on each way out.
 */
#include "main/app/DebugOverlays.h"

#include "host/clock/Clock.h"
#include "libs/vantoThreads/vtimer.h"
#include "libs/vantogl/vantogl.h"
#include "main/config/Config.h"
#include "support/main/TestRenderer.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Holds one band twice: in the virtual units it was drawn with, and as the picture columns those
// units end up in.
struct Box
{
    float x, y, w, h;
    float pictureLeft, pictureRight; // the columns of the 640-wide picture the band covers
};

// Where a virtual x lands in the picture under the draw's projection.
float PictureColumn(const host::gfx::DrawCall& draw, float x)
{
    const float(*p)[4] = draw.state.projection.m;
    // The projection gives -1 to 1, which is shifted and scaled to 0 to 640: -1 is column 0 and 0
    // is column 320. There is no divide by w, so this holds for a flat projection only.
    return (p[0][0] * x + p[0][3] + 1.0f) * 0.5f * 640.0f;
}

// Picks the bands out of the recorded draws by their exact colour and keeps the drawing order:
// top, left, right, bottom. Vertices 0 and 2 are opposite corners, so their difference is the
// size.
std::vector<Box> RedBands()
{
    std::vector<Box> bands;
    for (const host::gfx::DrawCall& draw : host::Gfx().NullReplays().Draws())
    {
        if (draw.kind != host::gfx::DrawKind::kUntexturedQuad || draw.colour != 0xFF000099u)
            continue;
        const host::gfx::ListVertex* v = draw.vertices.data();
        bands.push_back(Box{v[0].x, v[0].y, v[2].x - v[0].x, v[2].y - v[0].y, PictureColumn(draw, v[0].x),
                            PictureColumn(draw, v[2].x)});
    }
    return bands;
}

// The bands are translucent, so the test asks for clearly red rather than full red. Alpha 0x99 is
// 0.6, which over black would give about 153.
bool RedAt(const std::vector<uint8_t>& picture, int x, int y)
{
    const testrenderer::Rgb c = testrenderer::PixelAt(picture, x, y);
    return c.r > 100 && c.g < 50 && c.b < 50;
}
}

TEST(DebugOverlaysTest, SafeZoneBandsFitTheDisplayShape)
{
    // On 4:3, 96 of 1280 units make 48 of 640 columns. On 16:9 each side band also covers half the
    // extra width, (1707 - 1280) / 2 = 213.5, and 309.5 of 1707 units make 116.04 columns.
    const struct
    {
        bool wide;
        float projectionWidth;
        float side;
        float pictureSide; // the side bands' width in picture columns
    } cases[] = {{false, 1280.0f, 95.99998f, 48.0f}, {true, 1707.0f, 95.99998f + 213.5f, 116.04f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.wide ? "16:9" : "4:3");
        testrenderer::Options options;
        options.wideScreen = c.wide;
        testrenderer::Start(options);
        // An odd colour is set first to show that the overlay puts the caller's colour back.
        vantoGlColor(0xABCDEF01);
        testrenderer::DrawList([] { DrawSafeZone(); });
        EXPECT_EQ(vantoGlGetColor(), 0xABCDEF01u);
        const std::vector<Box> bands = RedBands();
        // Must stop the test on failure, because the bands are indexed below.
        ASSERT_EQ(bands.size(), 4u);
        EXPECT_FLOAT_EQ(bands[0].h, 95.99999f);
        // The top band is 1707 wide in both shapes, so on 4:3 it runs past the right edge of the
        // picture.
        EXPECT_FLOAT_EQ(bands[0].w, 1707.0f);
        EXPECT_FLOAT_EQ(bands[1].w, c.side);
        EXPECT_FLOAT_EQ(bands[2].x, c.projectionWidth - c.side);
        EXPECT_FLOAT_EQ(bands[2].w, c.side);
        EXPECT_FLOAT_EQ(bands[3].y, 864.0f);
        EXPECT_NEAR(bands[1].pictureLeft, 0.0f, 0.01f);
        EXPECT_NEAR(bands[1].pictureRight, c.pictureSide, 0.01f);
        EXPECT_NEAR(bands[2].pictureLeft, 640.0f - c.pictureSide, 0.01f);
        EXPECT_NEAR(bands[2].pictureRight, 640.0f, 0.01f);
        testrenderer::Stop();
    }
}

// The bands in the picture: 48 columns at each side on a 4:3 set, 116 on a 16:9 set, 48 rows at top and bottom.
TEST(DebugOverlaysTest, SafeZoneBandsLandAtThePictureEdges)
{
    for (bool wide : {false, true})
    {
        SCOPED_TRACE(wide ? "16:9" : "4:3");
        testrenderer::Options options;
        options.form = host::GfxForm::kOpenGl;
        options.wideScreen = wide;
        testrenderer::Start(options);
        // The OpenGL form is a request that the machine may not meet. GTEST_SKIP returns from the
        // test, so the renderer is stopped before it.
        if (host::Gfx().Form() != host::GfxForm::kOpenGl)
        {
            testrenderer::Stop();
            GTEST_SKIP() << "no OpenGL context on this machine";
        }
        testrenderer::DrawList([] { DrawSafeZone(); });
        const std::vector<uint8_t> picture = testrenderer::SwapAndRead();
        const int side = wide ? 116 : 48;
        // These rows lie between the top and bottom bands, so any red found there comes from the
        // side bands.
        for (int y : {100, 240, 380})
        {
            EXPECT_TRUE(RedAt(picture, 2, y)) << y;
            // Samples keep 3 columns away from each edge to allow for rounding: on 4:3, column 45
            // is red and 51 is not.
            EXPECT_TRUE(RedAt(picture, side - 3, y)) << y;
            EXPECT_FALSE(RedAt(picture, side + 3, y)) << y;
            EXPECT_FALSE(RedAt(picture, 640 - side - 3, y)) << y;
            EXPECT_TRUE(RedAt(picture, 640 - side + 3, y)) << y;
            EXPECT_TRUE(RedAt(picture, 637, y)) << y;
        }
        // Column 320 is clear of the side bands. The rows tested surround the edges at 48 and 480
        // - 48 = 432.
        EXPECT_TRUE(RedAt(picture, 320, 2));
        EXPECT_TRUE(RedAt(picture, 320, 45));
        EXPECT_FALSE(RedAt(picture, 320, 51));
        EXPECT_FALSE(RedAt(picture, 320, 428));
        EXPECT_TRUE(RedAt(picture, 320, 434));
        EXPECT_TRUE(RedAt(picture, 320, 477));
        testrenderer::Stop();
    }
}

TEST(DebugOverlaysTest, CounterShowsTheUpdatesOfTheLastSecond)
{
    testrenderer::Start({});
    g_FPS = true;
    InitFPS();
    ResetTimerForTests();
    InitTimer();
    // One retrace, one timer tick and one counted update per round, in that order. At 60 a second,
    // 100 rounds complete one second but not a second one.
    for (int frame = 0; frame < 100; ++frame)
    {
        host::Clock().WaitForRetrace();
        TickTimer();
        UpdateFPS();
        // Frame 58 is the 59th update, just short of a full second.
        if (frame == 58)
        {
            EXPECT_EQ(CurrentFPS(), 0) << "nothing before a full second";
        }
    }
    // One update either way is allowed, as it may fall on either side of the second's end.
    EXPECT_NEAR(CurrentFPS(), 60, 1);
    g_FPS = false;
    testrenderer::Stop();
}
