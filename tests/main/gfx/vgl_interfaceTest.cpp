/*
 * Checks how the screen size index scales the viewport of a drawn frame, how an index outside the
 * table is handled, and which data memory requests are reported on standard output. The fixture
 * runs the test renderer around each test, and viewports are read back from the draws that the
 * null replay recorded.
 */
#include "main/gfx/vgl_interface.h"

#include "host/gfx/Gfx.h"
#include "libs/vantogl/vantogl.h"
#include "support/host/TestEdition.h"
#include "support/main/TestRenderer.h"

#include <gtest/gtest.h>

namespace
{
class VglInterfaceTest : public ::testing::Test
{
protected:
    void SetUp() override { testrenderer::Start({}); }
    void TearDown() override { testrenderer::Stop(); }

    host::gfx::RectRecord ViewportOfAFrame()
    {
        // The list needs a draw of its own, since the viewport is read from the state of the last
        // draw recorded.
        testrenderer::DrawList([] { vantoGlDrawQuadTL(0, 0, 0, 1, 1); });
        return host::Gfx().NullReplays().Draws().back().state.viewport;
    }
};
}

TEST_F(VglInterfaceTest, ScreenSizesScaleTheCentredViewport)
{
    ASSERT_EQ(gScreenSizes.size(), 5u);
    EXPECT_EQ(gScreenSizeIndex, 4);
    // Each index adds a tenth of 640x480, from 60% at index 0 to 100% at index 4. Index 0 gives
    // 384x288, centred at x (640 - 384) / 2 = 128 and y (480 - 288) / 2 = 96.
    struct Case
    {
        int index;
        host::gfx::RectRecord viewport;
    } cases[] = {
        {0, {128, 96, 384, 288}}, {1, {96, 72, 448, 336}}, {2, {64, 48, 512, 384}},
        {3, {32, 24, 576, 432}},  {4, {0, 0, 640, 480}},
    };
    for (const Case& c : cases)
    {
        SetScreenSizeGL(c.index);
        const host::gfx::RectRecord v = ViewportOfAFrame();
        EXPECT_EQ(v.x, c.viewport.x) << "index " << c.index;
        EXPECT_EQ(v.y, c.viewport.y) << "index " << c.index;
        EXPECT_EQ(v.width, c.viewport.width) << "index " << c.index;
        EXPECT_EQ(v.height, c.viewport.height) << "index " << c.index;
    }
}

TEST_F(VglInterfaceTest, ScreenSizeOutsideTheTable)
{
    EXPECT_DEATH(SetScreenSizeGL(5), "sizeIndex >= 0 && sizeIndex < \\(int\\) gScreenSizes.size\\(\\)");
    // From here on the index is clamped instead of stopping at the assertion: 7 becomes 4 and -3
    // becomes 0.
    ScopedEdition release(kNtscEdition);
    SetScreenSizeGL(7);
    EXPECT_EQ(gScreenSizeIndex, 4) << "a release program keeps the index inside the table";
    SetScreenSizeGL(-3);
    EXPECT_EQ(gScreenSizeIndex, 0);
}

TEST_F(VglInterfaceTest, LargeDataRequestsAreLogged)
{
    ::testing::internal::CaptureStdout();
    void* small = vgl_data_allocator(1023);
    void* large = vgl_data_allocator(1024);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Confusion:  VantoGL asked for 1024 bytes of data memory\n");
    vgl_data_deallocator(small);
    vgl_data_deallocator(large);
}
