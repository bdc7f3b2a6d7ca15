/*
 * Runs one profiled frame with known timings and checks the bars drawn for it. Time comes from the
 * host clock, which the test moves on by hand, so lengths can be compared with exact fractions.
 * The null renderer records the draws, and the bars are read back from that list.
 */
#include "main/app/DebugOverlays.h"

#include "host/clock/Clock.h"
#include "libs/vantoProfiler/Profiler.h"
#include "libs/vantogl/vantogl.h"
#include "support/host/TestHost.h"
#include "support/main/TestRenderer.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class ProfilerBarsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testrenderer::Start({});
        testhost::RestartClock();
    }
    void TearDown() override { testrenderer::Stop(); }
    // No real time passes; the clock is simply moved forward.
    void Wait(uint32_t micros) { host::Clock().AdvanceMicroseconds(micros); }

    // Keeps the drawing order, which the test relies on to find the backing plate first and the
    // segments last.
    static std::vector<host::gfx::DrawCall> Quads()
    {
        std::vector<host::gfx::DrawCall> quads;
        for (const host::gfx::DrawCall& draw : host::Gfx().NullReplays().Draws())
            if (draw.kind == host::gfx::DrawKind::kUntexturedQuad)
                quads.push_back(draw);
        return quads;
    }
};

// Left, top, width and height of a quad's vertices (TL, TR, BR, BL).
struct Box
{
    float x, y, w, h;
};
Box BoxOf(const host::gfx::DrawCall& quad)
{
    const host::gfx::ListVertex* v = quad.vertices.data();
    return Box{v[0].x, v[0].y, v[2].x - v[0].x, v[2].y - v[0].y};
}
}

TEST_F(ProfilerBarsTest, BarsShowTheLastFrameOverOneFrameAtTheMinimumRate)
{
    InitProfilerBars(25);
    Profiler::Start_GPU_Frame();
    Profiler::End_GPU_Frame();
    Profiler::Start_CPU_Frame();
    Wait(10000);
    // Segments nest: this one runs from 10 to 30 ms, and the next opens inside it at 15 ms and
    // also ends at 30.
    Profiler::Start_CPU_Segment(0x00FF00FF);
    Wait(5000);
    Profiler::Start_CPU_Segment(0x0000FFFF);
    Wait(15000);
    Profiler::End_CPU_Segment();
    Profiler::End_CPU_Segment();
    Profiler::End_CPU_Frame();

    vantoGlColor(0x12345678);
    testrenderer::DrawList([] { DrawProfilerBars(); });
    EXPECT_EQ(vantoGlGetColor(), 0x12345678u);

    const std::vector<host::gfx::DrawCall> quads = Quads();
    // Guards the indexing from both ends of the list below.
    ASSERT_GE(quads.size(), 6u);
    EXPECT_EQ(quads.front().colour, 0x66666699u);
    const Box plate = BoxOf(quads.front());
    EXPECT_FLOAT_EQ(plate.x, 25.0f);
    EXPECT_FLOAT_EQ(plate.w, 1650.0f);
    EXPECT_FLOAT_EQ(plate.h, 190.0f);

    // The two segments are drawn last: a 25 fps frame is 40 ms over 1550 units.
    const Box outer = BoxOf(quads[quads.size() - 2]);
    const Box inner = BoxOf(quads.back());
    // The segment keeps its red, green and blue, but its alpha is replaced by 0x80.
    EXPECT_EQ(quads[quads.size() - 2].colour, 0x00FF0080u);
    // It starts after 10 of 40 ms, a quarter of the scale, and its 20 ms take half of the 1550
    // units, 775.
    EXPECT_FLOAT_EQ(outer.x, 103.0f + 1550.0f * 0.25f);
    EXPECT_FLOAT_EQ(outer.w, 775.0f);
    EXPECT_FLOAT_EQ(outer.y, 80.0f);
    EXPECT_FLOAT_EQ(outer.h, 30.0f);
    EXPECT_FLOAT_EQ(inner.x, 103.0f + 1550.0f * 0.375f);
    EXPECT_FLOAT_EQ(inner.w, 1550.0f * 0.375f);
    // A nested segment is drawn one bar height lower: 80 + 30 = 110.
    EXPECT_FLOAT_EQ(inner.y, 110.0f);
}
