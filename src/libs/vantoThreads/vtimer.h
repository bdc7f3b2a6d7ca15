#pragma once

#include <cstdint>

// The frame timer that gives every update its time step.

// Microseconds since start-up, cut to 32 bits (wraps after about 71.6 minutes).
uint32_t GetCurrentTimeMicro();
// The same time base in seconds, so it wraps to 0 with it.
float GetCurrentTime();

void InitTimer();
void TickTimer();
// The previous frame's duration in seconds, never more than 1/15 s.
float GetPrevFrameTime();
// Sum of all frame durations since start, unclamped.
float GetAccumulatedFrameTime();

// Test hook: forget every tick.
void ResetTimerForTests();
