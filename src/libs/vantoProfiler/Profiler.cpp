/*
 * Times nested segments of a frame into fixed buffers and keeps the finished frame readable while
 * the next is recorded. Starting a frame resets the recording buffer, segment calls push and pop
 * on its stack, and ending the frame closes what is still open and swaps the buffers. The CPU and
 * GPU tracks each have their own pair.
 */
#include "libs/vantoProfiler/Profiler.h"

#include "base/vantoAssert.h"
#include "libs/vantoThreads/vtimer.h"

#include <cstdio>

namespace
{
// Double-buffered: one Info records while the other holds the last complete frame.
struct Track
{
    Profiler::Info info[2];
    int active = 0;
    bool inFrame = false;

    Profiler::Info& Recording() { return info[active]; }
    const Profiler::Info& Complete() const { return info[active ^ 1]; }

    void StartFrame()
    {
        inFrame = true;
        Profiler::Info& frame = Recording();
        frame.segmentIndex = 0;
        frame.stackp = 0;
        frame.frameStart = GetCurrentTimeMicro();
    }

    void EndSegment()
    {
        if (!inFrame)
            return;
        Profiler::Info& frame = Recording();
        if (frame.stackp == 0)
            return;
        frame.stack[--frame.stackp]->endTime = GetCurrentTimeMicro();
    }

    void EndFrame()
    {
        // Must run while inFrame is still true: EndSegment pops nothing outside a frame, and this
        // loop would never end.
        while (Recording().stackp > 0)
            EndSegment();
        active ^= 1;
        inFrame = false;
    }
};

Track g_cpu;
Track g_gpu;
}

unsigned Profiler::g_minFPS = 30;

void Profiler::Init(unsigned minFPS)
{
    g_cpu.active = 0;
    g_gpu.active = 0;
    g_minFPS = minFPS;
}

unsigned Profiler::MinFPS() { return g_minFPS; }

void Profiler::Start_CPU_Frame() { g_cpu.StartFrame(); }

void Profiler::End_CPU_Frame() { g_cpu.EndFrame(); }

void Profiler::Start_CPU_Segment(unsigned colour)
{
    if (!g_cpu.inFrame)
        return;
    Info& frame = g_cpu.Recording();
    if (frame.segmentIndex >= kMaxSegments)
    {
        std::printf("Warning: Too many calls to Start CPU Segment\n");
        return;
    }
    VANTO_ASSERT_MSG(frame.stackp < MAX_NESTED_SEGMENTS, "info->stackp < MAX_NESTED_SEGMENTS");
    if (frame.stackp >= MAX_NESTED_SEGMENTS)
        return;
    Segment& segment = frame.segmentList[frame.segmentIndex++];
    segment.startTime = GetCurrentTimeMicro();
    segment.endTime = segment.startTime;
    // Replaces the alpha byte: 0x11223344 becomes 0x11223380.
    segment.color = (colour & 0xFFFFFF00u) + 0x80u;
    segment.stackLevel = frame.stackp;
    // The stack points into this Info's own segmentList, so the pointers in a copied Info would
    // still refer to the original's segments.
    frame.stack[frame.stackp++] = &segment;
}

void Profiler::End_CPU_Segment() { g_cpu.EndSegment(); }

void Profiler::Start_GPU_Frame() { g_gpu.StartFrame(); }

void Profiler::End_GPU_Frame() { g_gpu.EndFrame(); }

void Profiler::End_GPU_Segment() { g_gpu.EndSegment(); }

// The reference names a buffer, not a frame: after the next End_CPU_Frame it is the one to record
// into, and the following start resets it.
const Profiler::Info& Profiler::LastCPUFrame() { return g_cpu.Complete(); }

const Profiler::Info& Profiler::LastGPUFrame() { return g_gpu.Complete(); }
