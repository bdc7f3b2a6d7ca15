/*
 * Drives the frame timer from a host clock that moves only when a test advances it or waits for a
 * retrace, and checks the step and the running total after each tick. The fixture restarts the
 * clock and both timer states, since they outlive a test.
 */
#include "libs/vantoThreads/vtimer.h"

#include "host/clock/Clock.h"
#include "main/app/Trillo.h"
#include "support/host/TestHost.h"

#include <gtest/gtest.h>

namespace
{
class TimerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testhost::RestartClock(60);
        ResetTimerForTests();
        ResetUpdateTimerForTests();
    }
};
}

TEST_F(TimerTest, StepIsTheFrameDurationCappedAtAFifteenth)
{
    struct Case
    {
        uint64_t frameMicros;
        float step;
    } cases[] = {{16667, 0.016667f}, {66666, 0.066666f}, {200000, 1.0f / 15.0f}, {0, 0.0f}};
    InitTimer();
    float total = GetAccumulatedFrameTime();
    for (const Case& c : cases)
    {
        host::Clock().AdvanceMicroseconds(c.frameMicros);
        TickTimer();
        total += c.frameMicros * 0.000001f;
        EXPECT_NEAR(GetPrevFrameTime(), c.step, 1e-5f) << c.frameMicros;
        EXPECT_NEAR(GetAccumulatedFrameTime(), total, 1e-4f) << "the total is not capped";
    }
}

TEST_F(TimerTest, IntervalAcrossTheClockWrapIsTheTrueOne)
{
    // The first tick falls 5000 microseconds short of the 32-bit limit, so the next 20000 carry
    // the clock past it to about 15000. The step must still be 0.02 s, not a negative or huge
    // interval.
    host::Clock().AdvanceMicroseconds(0xFFFFFFFFull - 5000);
    TickTimer();
    host::Clock().AdvanceMicroseconds(20000);
    EXPECT_LT(GetCurrentTimeMicro(), 20000u); // the 32-bit clock has wrapped
    TickTimer();
    EXPECT_NEAR(GetPrevFrameTime(), 0.02f, 1e-5f);
}

TEST_F(TimerTest, UpdateTimerTicksAtMostOncePerRetrace)
{
    host::Clock().WaitForRetrace();
    UpdateTimer();
    host::Clock().AdvanceMicroseconds(5000);
    UpdateTimer(); // same retrace: no tick
    UpdateTimer();
    EXPECT_NEAR(GetAccumulatedFrameTime(), 1.0f / 60.0f, 1e-4f);
    host::Clock().WaitForRetrace();
    UpdateTimer(); // the whole time since the last tick
    // The 5000 microseconds passed over by the two calls without a tick are not lost: they are
    // added to this step.
    EXPECT_NEAR(GetPrevFrameTime(), 0.005f + 1.0f / 60.0f, 1e-4f);
}
