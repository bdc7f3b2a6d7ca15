/*
 * Draws three independent developer overlays: border bands, profiler bars and a frame counter. The
 * bars and the counter each keep a font in file-level state, created once by their Init function.
 * DrawProfilerBars uses its font unchecked, so InitProfilerBars has to come first, whereas the
 * counter functions do nothing without theirs, which is how the counter stays off. UpdateFPS
 * gathers frame times and publishes a count that RenderFPS and CurrentFPS read.
 */
#include "main/app/DebugOverlays.h"

#include "libs/vantoProfiler/Profiler.h"
#include "libs/vantoThreads/vtimer.h"
#include "libs/vantogl/vantogl.h"
#include "main/app/Trillo.h"
#include "main/config/Config.h"
#include "main/frontend/Frontend.h"
#include "main/gfx/Font/Font.h"
#include "main/gfx/vgl_interface.h"

#include <cstdio>

namespace
{
constexpr float kScreenWidth = 1707.0f;
constexpr float kScreenHeight = 960.0f;
// 1707 less the 213.5 extra columns on each side.
constexpr float kNarrowWidth = 1280.0f;
constexpr float kBandHeight = 95.99999f;
constexpr float kBottomBandTop = 864.0f;
constexpr float kSideBand = 95.99998f;
constexpr float kWideExtra = 213.5f;          // the columns a 4:3 set would not show
constexpr unsigned kDefaultFace = 0xE35E00DF; // "default"
constexpr int kCounterSize = 32;
constexpr int kProfilerLabelSize = 28;
constexpr float kBarLeft = 103.0f;
constexpr float kBarScale = 1550.0f; // one frame at the minimum rate
constexpr float kRowHeight = 30.0f;

CFont* g_counterFont = nullptr;
CFont* g_profilerFont = nullptr;
int g_framesCounted = 0;
float g_secondsSummed = 0.0f;
int g_fps = 0;

// Scales times so that one frame at minFPS, which must not be zero, spans 1550 units. At 30 that
// frame is 33333 microseconds, so a segment starting halfway through is drawn from 103 + 775 =
// 878.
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

void DrawSafeZone()
{
    const bool wide = IsWidescreenDisplay();
    const float width = wide ? kScreenWidth : kNarrowWidth;
    // Wide gives 96 + 213.5 = 309.5 a side, so the right band starts at 1397.5; narrow gives 96
    // and 1184.
    const float side = wide ? kSideBand + kWideExtra : kSideBand;

    const int oldMatrixMode = vantoGlGetMatrixMode();
    vantoGlMatrixMode(1);
    vantoGlPushMatrix();
    vantoGlLoadIdentity();
    vantoGlOrtho(0.0f, width, kScreenHeight, 0.0f, 1.0f, -1.0f);
    // Draws use the matrices as last rebuilt: without this the bands would go through the frame's projection, which
    // on a 4:3 set starts at 213.5 and leaves the left band off screen.
    vantoGlUpdateMatrix();
    const uint32_t oldColour = vantoGlGetColor();
    vantoGlSetTexture(0);
    vantoGlColor(0xFF000099);
    vantoGlDrawQuadTL(0.0f, 0.0f, 0.0f, kScreenWidth, kBandHeight);
    vantoGlDrawQuadTL(0.0f, 0.0f, 0.0f, side, kScreenHeight);
    vantoGlDrawQuadTL(width - side, 0.0f, 0.0f, side, kScreenHeight);
    vantoGlDrawQuadTL(0.0f, kBottomBandTop, 0.0f, kScreenWidth, kBandHeight);
    vantoGlColor(oldColour);
    vantoGlPopMatrix();
    // Popping alone would leave the overlay's projection in use for later draws.
    vantoGlUpdateMatrix();
    vantoGlMatrixMode(oldMatrixMode);
}

void InitProfilerBars(unsigned minFPS)
{
    Profiler::Init(minFPS);
    // A repeated call restarts the profiler with the new rate but keeps the font.
    if (g_profilerFont == nullptr)
    {
        g_profilerFont = new CFont(kDefaultFace, kProfilerLabelSize);
        g_profilerFont->m_colour = 0xFFFFFFFF;
    }
}

void DrawProfilerBars()
{
    const unsigned minFPS = Profiler::MinFPS();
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
    // The right edges of these marks, 103, 878 and 1653, stand for the start, half and full length
    // of a frame at minFPS.
    for (float x : {100.0f, 875.0f, 1650.0f})
        vantoGlDrawQuadTL(x, 25.0f, 0.0f, 3.0f, 155.0f);
    char number[16];
    Print(*g_profilerFont, 0, 38, 32, 40, 30, "GPU");
    Print(*g_profilerFont, 0, 38, 78, 40, 30, "CPU");
    Print(*g_profilerFont, 10, 83, 18, 40, 30, "FPS");
    // Half that frame time is twice the rate: with minFPS 30 the middle mark reads 60 and the
    // right one 30.
    std::snprintf(number, sizeof(number), "%d", static_cast<int>(2 * minFPS));
    Print(*g_profilerFont, 10, 854, 182, 45, 30, number);
    std::snprintf(number, sizeof(number), "%d", static_cast<int>(minFPS));
    Print(*g_profilerFont, 10, 1629, 182, 45, 30, number);

    DrawSegments(Profiler::LastGPUFrame(), 35.0f, minFPS);
    DrawSegments(Profiler::LastCPUFrame(), 80.0f, minFPS);

    // Colour, matrix, matrix mode and blend mode go back to what they were; the texture stays at
    // 0.
    vantoGlColor(oldColour);
    vantoGlPopMatrix();
    vantoGlMatrixMode(oldMatrixMode);
    vantoSetBlendmode(oldBlend);
}

void InitFPS()
{
    // g_FPS is read only here, so turning it on later has no effect until InitFPS runs again.
    if (g_FPS && g_counterFont == nullptr)
    {
        g_counterFont = new CFont(kDefaultFace, kCounterSize);
        g_counterFont->m_colour = 0xFFFFFFFF;
    }
}

void UpdateFPS()
{
    if (g_counterFont == nullptr)
        return;
    ++g_framesCounted;
    g_secondsSummed += GetPrevFrameTime();
    // The sum has to pass one second, and any excess is dropped. At a steady 0.25 seconds, four
    // frames make exactly 1, so the fifth closes the count and 5 is shown.
    if (g_secondsSummed > 1.0f)
    {
        g_fps = g_framesCounted;
        g_framesCounted = 0;
        g_secondsSummed = 0.0f;
    }
}

void RenderFPS()
{
    if (g_counterFont == nullptr)
        return;
    // Without a front end the position reads 0 0.
    float x = 0.0f;
    float y = 0.0f;
    if (Frontend::g_FE)
        Frontend::g_FE->GetCursorPos(x, y);
    char text[64];
    std::snprintf(text, sizeof(text), "FPS = %d\npos = %d %d", g_fps, static_cast<int>(x), static_cast<int>(y));
    const int oldBlend = vantoGetBlendmode();
    vantoSetBlendmode(1);
    vantoGlSetTexture(0);
    vantoGlColor(0xFFFFFFFF);
    Print(*g_counterFont, 0, 250, 210, 500, 100, text);
    vantoSetBlendmode(oldBlend);
    // The colour is left white, not restored, so later draws have to set their own.
    vantoGlColor(0xFFFFFFFF);
}

// Zero until the first count closes, and for good if the counter was never set up.
int CurrentFPS() { return g_fps; }
