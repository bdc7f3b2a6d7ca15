/*
 * Checks the state that vantoGl keeps between calls: colour, blend mode, colour writes, matrices,
 * viewport and scissor. Colours and transformed points are read back directly. The rest is seen by
 * recording a quad, since a replayed draw carries the state in force when it was recorded. Matrix
 * changes are followed by vantoGlUpdateMatrix before a point is transformed or a draw is made.
 */
#include "libs/vantogl/vantogl.h"

#include "host/gfx/Gfx.h"
#include "support/main/TestRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
class VantoGlStateTest : public ::testing::Test
{
protected:
    void SetUp() override { testrenderer::Start({}); }
    void TearDown() override { testrenderer::Stop(); }

    // The state the last replayed draw was made with.
    const host::gfx::DrawCall& LastDraw() { return host::Gfx().NullReplays().Draws().back(); }
};
}

TEST_F(VantoGlStateTest, ColourPackingAndMultiply)
{
    // Red sits in the top byte and alpha in the lowest. The scaled value is cut, not rounded: 0.5
    // * 255 = 127.5 gives 0x7F.
    EXPECT_EQ(vantoGlColor4f(1.0f, 1.0f, 1.0f, 0.5f), 0xFFFFFF7Fu);
    EXPECT_EQ(vantoGlGetColor(), 0xFFFFFF7Fu);
    // Out-of-range values stay in their own channel.
    EXPECT_EQ(vantoGlColor4f(1.5f, -0.5f, 0.0f, 1.0f), 0xFF0000FFu);

    // Each channel is multiplied with 0xFF standing for one: 0x80 x 0x80 is 128 * 128 / 255 = 64,
    // or 0x40. The first case guards the scale, since a plain shift by eight bits would turn 0xFF
    // x 0xFF into 0xFE.
    struct Case
    {
        uint32_t current, argument, product;
    } cases[] = {
        {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu}, {0xFFFFFFFFu, 0x80808080u, 0x80808080u},
        {0x00FF80FFu, 0xFFFFFFFFu, 0x00FF80FFu}, {0x80808080u, 0x80808080u, 0x40404040u},
        {0x12345678u, 0x00000000u, 0x00000000u},
    };
    for (const Case& c : cases)
    {
        vantoGlColor(c.current);
        EXPECT_EQ(vantoGlColorMultiply(c.argument), c.current) << "returns the previous colour";
        EXPECT_EQ(vantoGlGetColor(), c.product) << std::hex << c.current << " x " << c.argument;
    }
}

TEST_F(VantoGlStateTest, BlendModesRecordTheirNumberAndColourWrites)
{
    // Mode 4 alone turns colour writes off. Mode 5 comes straight after it, to show that the next
    // mode turns them on again.
    struct Case
    {
        int mode;
        uint32_t colorWrite;
    } cases[] = {{0, 1}, {2, 1}, {3, 1}, {4, 0}, {5, 1}, {6, 1}, {9, 1}, {1, 1}};
    for (const Case& c : cases)
    {
        testrenderer::DrawList([&] {
            vantoSetBlendmode(c.mode);
            vantoGlDrawQuadTL(0, 0, 0, 10, 10);
        });
        EXPECT_EQ(vantoGetBlendmode(), c.mode);
        EXPECT_EQ(LastDraw().state.blend, static_cast<uint32_t>(c.mode));
        EXPECT_EQ(LastDraw().state.colorWrite, c.colorWrite) << "mode " << c.mode;
    }
}

TEST_F(VantoGlStateTest, ClearOnlySwitchesColourWrites)
{
    testrenderer::DrawList([] {
        vantoGlClear(2);
        vantoGlDrawQuadTL(0, 0, 0, 10, 10);
        vantoGlClear(1);
        vantoGlDrawQuadTL(0, 0, 0, 10, 10);
    });
    const auto& draws = host::Gfx().NullReplays().Draws();
    // Two draws in all, so neither clear call adds a draw; each only changes the state of the quad
    // after it.
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].state.colorWrite, 0u);
    EXPECT_EQ(draws[1].state.colorWrite, 1u);
}

TEST_F(VantoGlStateTest, LastMatrixOperationAppliesFirst)
{
    vantoGlMatrixMode(3);
    vantoGlPushMatrix();
    vantoGlLoadIdentity();
    // Translate then scale gives 10 * 2 + 100 = 120; applied the other way round the point would
    // land on (10 + 100) * 2 = 220.
    vantoGlTranslate(100.0f, 0.0f, 0.0f);
    vantoGlScale(2.0f);
    vantoGlUpdateMatrix();
    float x, y, z;
    float reference[3];
    // The point (10, 0) is scaled to 20 first and then moved to 120.
    vantoGlTransformPoint(10.0f, 0.0f, 0.0f, &x, &y, &z);
    // The reference sends 120 through the identity matrix, so both results pass through the same
    // screen mapping and the test does not depend on its numbers.
    vantoGlLoadIdentity();
    vantoGlUpdateMatrix();
    vantoGlTransformPoint(120.0f, 0.0f, 0.0f, &reference[0], &reference[1], &reference[2]);
    EXPECT_FLOAT_EQ(x, reference[0]);
    vantoGlPopMatrix();
}

TEST_F(VantoGlStateTest, RotateZTakesPiAs314)
{
    vantoGlMatrixMode(3);
    vantoGlPushMatrix();
    vantoGlLoadIdentity();
    vantoGlRotateZ(180.0f);
    vantoGlUpdateMatrix();
    // The quad is there only to carry the modelview matrix into a replayed draw.
    testrenderer::DrawList([] { vantoGlDrawQuadTL(100, 0, 0, 1, 1); });
    const auto& mv = LastDraw().state.modelview.m;
    EXPECT_NEAR(mv[0][0], std::cos(3.14f), 1e-6f);
    // sin(3.14) is about 0.0016, far outside the tolerance from the near-zero sine of a more exact
    // pi.
    EXPECT_NEAR(mv[1][0], std::sin(3.14f), 1e-6f);
    EXPECT_GT(mv[1][0], 0.0f) << "slightly less than a half turn";
    vantoGlPopMatrix();
}

TEST_F(VantoGlStateTest, VirtualScreenMapsOntoTheViewport)
{
    // The virtual screen is 1707 x 960. On 16:9 its full width fills the 640 pixels; on 4:3 only
    // the middle 1280 units do, so the left edge lies at (1707 - 1280) / 2 = 213.5 and the right
    // edge at 1493.5.
    struct Case
    {
        bool wideScreen;
        float virtualX, virtualY;
        float pixelX, pixelY;
    } cases[] = {
        {true, 0.0f, 0.0f, 0.0f, 0.0f},
        {true, 1707.0f, 960.0f, 640.0f, 480.0f},
        {false, 213.5f, 480.0f, 0.0f, 240.0f},
        {false, 1493.5f, 960.0f, 640.0f, 480.0f},
    };
    for (const Case& c : cases)
    {
        testrenderer::Options options;
        options.wideScreen = c.wideScreen;
        // The screen shape is an option of Start, so each case starts the renderer anew.
        testrenderer::Start(options);
        float x, y, z;
        vantoGlTransformPoint(c.virtualX, c.virtualY, 0.0f, &x, &y, &z);
        EXPECT_NEAR(x, c.pixelX, 1e-3f) << c.virtualX << (c.wideScreen ? " on 16:9" : " on 4:3");
        EXPECT_NEAR(y, c.pixelY, 1e-3f);
    }
}

TEST_F(VantoGlStateTest, TransformPointIgnoresTheViewportOrigin)
{
    vantoGlSetViewport(100, 50, 320, 240);
    float x, y, z;
    vantoGlTransformPoint(1707.0f, 960.0f, 0.0f, &x, &y, &z);
    // The far corner gives the viewport's size, 320 x 240; with the origin added it would be 420 x
    // 290.
    EXPECT_FLOAT_EQ(x, 320.0f);
    EXPECT_FLOAT_EQ(y, 240.0f);
}

TEST_F(VantoGlStateTest, ScissorIsAFractionOfTheViewport)
{
    // The fractions come as x1, x2, y1, y2. In the third case x is 128 + 0.25 * 384 = 224 and the
    // width 0.5 * 384 = 192. In the last, half of 641 is cut down to 320.
    struct Case
    {
        int vx, vy, vw, vh;
        float x1, x2, y1, y2;
        host::gfx::RectRecord expected;
    } cases[] = {
        {0, 0, 640, 480, 0.0f, 0.5f, 0.0f, 1.0f, {0, 0, 320, 480}},
        {0, 0, 640, 480, 0.0f, 1.0f, 0.0f, 1.0f, {0, 0, 640, 480}},
        {128, 96, 384, 288, 0.25f, 0.75f, 0.5f, 1.0f, {224, 240, 192, 144}},
        {0, 0, 641, 480, 0.0f, 0.5f, 0.0f, 0.5f, {0, 0, 320, 240}},
    };
    for (const Case& c : cases)
    {
        testrenderer::DrawList([&] {
            vantoGlSetViewport(c.vx, c.vy, c.vw, c.vh);
            vantoGlSetScissorRegion(c.x1, c.x2, c.y1, c.y2);
            vantoGlDrawQuadTL(0, 0, 0, 1, 1);
        });
        const host::gfx::RectRecord& s = LastDraw().state.scissor;
        EXPECT_EQ(s.x, c.expected.x);
        EXPECT_EQ(s.y, c.expected.y);
        EXPECT_EQ(s.width, c.expected.width);
        EXPECT_EQ(s.height, c.expected.height);
    }
}

TEST_F(VantoGlStateTest, UnbalancedStacksStopTheDebugBuild)
{
    // The pushes happen in the child process, but the matrix mode is set outside it and stays.
    // Mode 3 has had nothing pushed in this test, so its first pop already underflows.
    vantoGlMatrixMode(0);
    EXPECT_DEATH(
        {
            for (int i = 0; i < 8; ++i)
                vantoGlPushMatrix();
        },
        "matrix stack overflow");
    vantoGlMatrixMode(3);
    EXPECT_DEATH(vantoGlPopMatrix(), "matrix stack underflow");
}
