// Recording and replaying one busy frame: the most quads a list allows plus 200 vertex-buffer strips.
#include "base/Edition.h"
#include "host/clock/Clock.h"
#include "host/gfx/Gfx.h"
#include "host/settings/Settings.h"
#include "libs/vantogl/vantogl.h"
#include "main/gfx/vgl_interface.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

// Measured as the shipped NTSC program runs: no debug checks, no logging.
const Edition& CurrentEdition() { return kNtscEdition; }

namespace
{
// Laid out 40 to a row by RecordFrame: 19 full rows take 760 of them and the last row the other 7.
const int kQuads = 767;
const int kStrips = 200;
const int kStripVertices = 32;

std::vector<int> g_strips;

// Brings the services up for one benchmark, in order: the settings, the clock, then the renderer,
// whose configuration is made from those same settings. The texture and the strips come after
// InitGL. Pair each call with StopRenderer, including where a benchmark is skipped.
void StartRenderer(host::GfxForm form, host::TvFormat tvFormat = host::kTvNtsc)
{
    host::HostSettings settings;
    settings.tvFormat = tvFormat;
    settings.clockMode = host::ClockMode::kVirtual;
    host::StartSettings(std::make_unique<host::HostSettings>(settings));
    host::StartClock(std::make_unique<host::ClockService>(host::ClockMode::kVirtual, 60));
    host::StartGfx(std::make_unique<host::GfxService>(host::GfxConfigFromSettings(settings, form)));
    // The list is global and StopRenderer leaves it alone, so it is emptied here for the next
    // benchmark in the same process.
    gScreenSizes.clear();
    InitGL();
    const std::vector<uint8_t> white(16 * 16 * 4, 255);
    vantoGlSetTexture(host::Gfx().CreateTexture(16, 16, white.data(), host::TextureWrap::kMirror));
    g_strips.clear();
    for (int s = 0; s < kStrips; ++s)
    {
        const int strip = vantoGlGetBuffer(kStripVertices);
        vantoGlVertex* v = vantoGlLockBuffer(strip);
        // Vertices come in pairs, the even one at y 100 and the odd one at y 120, and each pair
        // lies 4 further right. Strip 1 thus runs from x 8 (i = 0) to x 68 (i = 31), overlapping
        // strip 0, which ends at 60.
        for (int i = 0; i < kStripVertices; ++i)
            v[i] = {static_cast<float>(s * 8 + (i / 2) * 4),
                    static_cast<float>(100 + (i % 2) * 20),
                    0.0f,
                    0xFF8040C0u,
                    static_cast<float>(i / 2) / 16.0f,
                    static_cast<float>(i % 2)};
        vantoGlUnlockBuffer(strip);
        g_strips.push_back(strip);
    }
}

// Gives the strips back while the renderer still runs, then stops the services in the reverse of
// their starting order.
void StopRenderer()
{
    for (int strip : g_strips)
        vantoGlReleaseBuffer(strip);
    host::StopGfx();
    host::StopClock();
    host::StopSettings();
}

// Records into the caller's buffer, whose size is the limit given to vantoGlStart; the result is
// the bytes used, which Replay hands on to vantoGlCallList. The strips of StartRenderer must still
// exist.
uint32_t RecordFrame(std::vector<uint8_t>& list)
{
    vantoGlStart(list.data(), static_cast<int>(list.size()));
    vantoSetBlendmode(1);
    for (int q = 0; q < kQuads; ++q)
    {
        const float x = static_cast<float>((q % 40) * 40);
        const float y = static_cast<float>((q / 40) * 48);
        // Four corners of five floats each: x, y, z, then the texture's u and v. At 36 by 44 in a
        // cell of 40 by 48, neighbours stay 4 apart.
        const float quad[20] = {x, y, 0, 0, 0, x + 36, y, 0, 1, 0, x, y + 44, 0, 0, 1, x + 36, y + 44, 0, 1, 1};
        // The low byte follows q and wraps after 255, so no two quads in a row have the same
        // colour.
        vantoGlColor(0xFFFFFF00u | static_cast<uint32_t>(q & 0xFF));
        vantoGlDrawQuad(quad);
    }
    // Odd strips take the vertex-colour call and even ones the plain call, 100 of each, so both
    // paths are in the frame.
    for (int s = 0; s < kStrips; ++s)
        if (s % 2)
            vantoGlDrawBufferVertexColour(g_strips[static_cast<size_t>(s)]);
        else
            vantoGlDrawBuffer(g_strips[static_cast<size_t>(s)]);
    return vantoGlEnd();
}

void BM_RecordFrame(benchmark::State& state)
{
    StartRenderer(host::GfxForm::kNull);
    std::vector<uint8_t> list(768000);
    uint32_t size = 0;
    for (auto _ : state)
    {
        size = RecordFrame(list);
        benchmark::DoNotOptimize(size);
    }
    state.counters["list_bytes"] = size;
    StopRenderer();
}

// The list is recorded once before the timed loop, so only replaying it and the sync are measured.
void Replay(benchmark::State& state, host::GfxForm form)
{
    StartRenderer(form);
    // The service may come up in another form than the one asked for; without this check the
    // figures would be reported under the wrong name.
    if (host::Gfx().Form() != form)
    {
        state.SkipWithError("no OpenGL context");
        StopRenderer();
        return;
    }
    std::vector<uint8_t> list(768000);
    const uint32_t size = RecordFrame(list);
    for (auto _ : state)
    {
        vantoGlCallList(list.data(), size);
        vantoGlSync();
    }
    StopRenderer();
}

void BM_ReplayFrameOpenGl(benchmark::State& state) { Replay(state, host::GfxForm::kOpenGl); }
void BM_DecodeFrameNull(benchmark::State& state) { Replay(state, host::GfxForm::kNull); }

// What the swap itself costs, whatever the frame drew: the copy-out through the flicker filter, the picture's
// clear and the present into the 1280 x 720 window, on an NTSC set (gamma 1.0) and a PAL one (one step above).
void BM_SwapOpenGl(benchmark::State& state)
{
    StartRenderer(host::GfxForm::kOpenGl, state.range(0) ? host::kTvPal : host::kTvNtsc);
    if (host::Gfx().Form() != host::GfxForm::kOpenGl)
    {
        state.SkipWithError("no OpenGL context");
        StopRenderer();
        return;
    }
    for (auto _ : state)
    {
        host::Gfx().Swap();
        host::Gfx().Sync();
    }
    StopRenderer();
}
}

BENCHMARK(BM_RecordFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReplayFrameOpenGl)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeFrameNull)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SwapOpenGl)->ArgName("pal")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Written out in place of BENCHMARK_MAIN so that the video driver is set before a benchmark starts
// the renderer. The 0 given to setenv keeps a value already in the environment.
int main(int argc, char** argv)
{
    // Headless unless a display is asked for.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
