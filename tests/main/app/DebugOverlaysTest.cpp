#include "main/app/DebugOverlays.h"

#include "host/clock/Clock.h"
#include "libs/vantoThreads/vtimer.h"
#include "libs/vantogl/vantogl.h"
#include "main/config/Config.h"
#include "support/TestRenderer.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct Box
{
    float x, y, w, h;
};

std::vector<Box> RedBands()
{
    std::vector<Box> bands;
    for (const host::gfx::DrawCall& draw : host::Gfx().NullReplays().Draws())
    {
        if (draw.kind != host::gfx::DrawKind::kUntexturedQuad || draw.colour != 0xFF000099u)
            continue;
        const host::gfx::ListVertex* v = draw.vertices.data();
        bands.push_back(Box{v[0].x, v[0].y, v[2].x - v[0].x, v[2].y - v[0].y});
    }
    return bands;
}
}

TEST(DebugOverlaysTest, SafeZoneBandsFitTheDisplayShape)
{
    const struct
    {
        bool wide;
        float projectionWidth;
        float side;
    } cases[] = {{false, 1280.0f, 95.99998f}, {true, 1707.0f, 95.99998f + 213.5f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.wide ? "16:9" : "4:3");
        testrenderer::Options options;
        options.wideScreen = c.wide;
        testrenderer::Start(options);
        vantoGlColor(0xABCDEF01);
        testrenderer::DrawList([] { DrawSafeZone(); });
        EXPECT_EQ(vantoGlGetColor(), 0xABCDEF01u);
        const std::vector<Box> bands = RedBands();
        ASSERT_EQ(bands.size(), 4u);
        EXPECT_FLOAT_EQ(bands[0].h, 95.99999f);
        EXPECT_FLOAT_EQ(bands[0].w, 1707.0f);
        EXPECT_FLOAT_EQ(bands[1].w, c.side);
        EXPECT_FLOAT_EQ(bands[2].x, c.projectionWidth - c.side);
        EXPECT_FLOAT_EQ(bands[2].w, c.side);
        EXPECT_FLOAT_EQ(bands[3].y, 864.0f);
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
    for (int frame = 0; frame < 100; ++frame)
    {
        host::Clock().WaitForRetrace();
        TickTimer();
        UpdateFPS();
        if (frame == 58)
        {
            EXPECT_EQ(CurrentFPS(), 0) << "nothing before a full second";
        }
    }
    EXPECT_NEAR(CurrentFPS(), 60, 1);
    g_FPS = false;
    testrenderer::Stop();
}
