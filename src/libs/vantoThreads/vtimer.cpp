#include "libs/vantoThreads/vtimer.h"

#include "host/clock/Clock.h"

#include <atomic>

namespace
{
constexpr float kMaxFrameTime = 1.0f / 15.0f;

// Ticked by the frame loop and by a thread that draws the loading screen while the frame loop waits for it; read by
// any thread that paces itself by the frames (a drive's message, a video's wait sign).
std::atomic<uint32_t> gLastTick{0};
std::atomic<float> gLastFrameTime{0.0f};
std::atomic<float> gTotalFrameTime{0.0f};
}

uint32_t GetCurrentTimeMicro() { return static_cast<uint32_t>(host::Clock().Microseconds()); }

float GetCurrentTime() { return static_cast<float>(GetCurrentTimeMicro()) * 0.000001f; }

void InitTimer() { TickTimer(); }

void TickTimer()
{
    uint32_t now = GetCurrentTimeMicro();
    // Unsigned difference: a wrap of the clock between ticks still gives the true interval.
    const float frameTime = static_cast<float>(now - gLastTick.exchange(now)) * 0.000001f;
    gLastFrameTime = frameTime;
    gTotalFrameTime = gTotalFrameTime + frameTime;
}

float GetPrevFrameTime()
{
    const float frameTime = gLastFrameTime;
    return frameTime > kMaxFrameTime ? kMaxFrameTime : frameTime;
}

float GetAccumulatedFrameTime() { return gTotalFrameTime; }

void ResetTimerForTests()
{
    gLastTick = 0;
    gLastFrameTime = 0.0f;
    gTotalFrameTime = 0.0f;
}
