#include "libs/vantoProfiler/Profiler.h"

#include "libs/Platform/vantoAssert.h"
#include "libs/vantoThreads/vtimer.h"
#include "libs/vantogl/vantogl.h"
#include "main/gfx/Font/Font.h"
#include "main/gfx/vgl_interface.h"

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
        while (Recording().stackp > 0)
            EndSegment();
        active ^= 1;
        inFrame = false;
    }
};

Track g_cpu;
Track g_gpu;

constexpr unsigned kDefaultFace = 0xE35E00DF; // "default"
constexpr int kLabelSize = 28;
constexpr float kBarLeft = 103.0f;
constexpr float kBarScale = 1550.0f; // one frame at the minimum rate
constexpr float kRowHeight = 30.0f;

void DrawSegments(const Profiler::Info& frame, float baseY, unsigned minFPS)
{
    const float frameMicros = 1000000.0f / static_cast<float>(minFPS);
    for (int i = 0; i < frame.segmentIndex; ++i)
    {
        const Profiler::Segment& segment = frame.segmentList[i];
        // Unsigned differences stay right across a wrap of the clock.
        const float start = static_cast<float>(segment.startTime - frame.frameStart) / frameMicros;
        const float length = static_cast<float>(segment.endTime - segment.startTime) / frameMicros;
        vantoGlColor(segment.color);
        vantoGlDrawQuadTL(kBarLeft + kBarScale * start, baseY + kRowHeight * segment.stackLevel, 0.0f,
                          kBarScale * length, kRowHeight);
    }
}
}

unsigned Profiler::g_minFPS = 30;
CFont* Profiler::g_font = nullptr;

void Profiler::Init(unsigned minFPS)
{
    g_cpu.active = 0;
    g_gpu.active = 0;
    g_minFPS = minFPS;
    if (g_font == nullptr)
    {
        g_font = new CFont(kDefaultFace, kLabelSize);
        g_font->m_colour = 0xFFFFFFFF;
    }
}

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
    segment.color = (colour & 0xFFFFFF00u) + 0x80u;
    segment.stackLevel = frame.stackp;
    frame.stack[frame.stackp++] = &segment;
}

void Profiler::End_CPU_Segment() { g_cpu.EndSegment(); }

void Profiler::Start_GPU_Frame() { g_gpu.StartFrame(); }

void Profiler::End_GPU_Frame() { g_gpu.EndFrame(); }

void Profiler::End_GPU_Segment() { g_gpu.EndSegment(); }

const Profiler::Info& Profiler::LastCPUFrame() { return g_cpu.Complete(); }

const Profiler::Info& Profiler::LastGPUFrame() { return g_gpu.Complete(); }

void Profiler::Render()
{
    const int oldMatrixMode = vantoGlGetMatrixMode();
    const uint32_t oldColour = vantoGlGetColor();
    const int oldBlend = vantoGetBlendmode();
    vantoGlMatrixMode(1);
    vantoGlPushMatrix();
    vantoGlLoadIdentity();
    SetOrthoGL();
    vantoSetBlendmode(1);
    vantoGlSetTexture(0);

    vantoGlColor(0x66666699);
    vantoGlDrawQuadTL(25.0f, 19.0f, 0.0f, 1650.0f, 190.0f);
    vantoGlColor(0xFFFFFFFF);
    for (float x : {100.0f, 875.0f, 1650.0f})
        vantoGlDrawQuadTL(x, 25.0f, 0.0f, 3.0f, 155.0f);
    char number[16];
    Print(*g_font, 0, 38, 32, 40, 30, "GPU");
    Print(*g_font, 0, 38, 78, 40, 30, "CPU");
    Print(*g_font, 10, 83, 18, 40, 30, "FPS");
    std::snprintf(number, sizeof(number), "%d", static_cast<int>(2 * g_minFPS));
    Print(*g_font, 10, 854, 182, 45, 30, number);
    std::snprintf(number, sizeof(number), "%d", static_cast<int>(g_minFPS));
    Print(*g_font, 10, 1629, 182, 45, 30, number);

    DrawSegments(g_gpu.Complete(), 35.0f, g_minFPS);
    DrawSegments(g_cpu.Complete(), 80.0f, g_minFPS);

    vantoGlColor(oldColour);
    vantoGlPopMatrix();
    vantoGlMatrixMode(oldMatrixMode);
    vantoSetBlendmode(oldBlend);
}
