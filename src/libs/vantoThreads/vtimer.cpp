/*
 * Measures the time between successive TickTimer calls on the host's microsecond clock, keeping
 * both the latest interval and a running sum. InitTimer is simply the first tick.
 */
#include "libs/vantoThreads/vtimer.h"

#include "host/clock/Clock.h"

namespace
{
constexpr float kMaxFrameTime = 1.0f / 15.0f;
}

uint32_t gLastTick = 0;
float gLastFrameTime = 0.0f;
float gTotalFrameTime = 0.0f;

uint32_t GetCurrentTimeMicro() { return static_cast<uint32_t>(host::Clock().Microseconds()); }

float GetCurrentTime() { return static_cast<float>(GetCurrentTimeMicro()) * 0.000001f; }

void InitTimer() { TickTimer(); }

void TickTimer()
{
    uint32_t now = GetCurrentTimeMicro();
    // Unsigned difference: a wrap of the clock between ticks still gives the true interval.
    gLastFrameTime = static_cast<float>(now - gLastTick) * 0.000001f;
    gTotalFrameTime += gLastFrameTime;
    gLastTick = now;
}

// Caps only the reported step: after a 0.2 s stall this returns about 0.067 s, while
// gTotalFrameTime gains the full 0.2 s.
float GetPrevFrameTime() { return gLastFrameTime > kMaxFrameTime ? kMaxFrameTime : gLastFrameTime; }

float GetAccumulatedFrameTime() { return gTotalFrameTime; }

void ResetTimerForTests()
{
    gLastTick = 0;
    gLastFrameTime = 0.0f;
    gTotalFrameTime = 0.0f;
}
