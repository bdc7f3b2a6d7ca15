// The set's picture scaled into a 1280 x 720 window on the processor, as the window's surface is drawn where X11
// gives one: NTSC's 640 x 480 and PAL's 640 x 528 frame buffers, each at 4:3 (960 x 720) and 16:9 (1280 x 720).
#include "base/Edition.h"
#include "host/gfx/FrameUpscaler.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

const Edition& CurrentEdition() { return kNtscEdition; }

namespace
{

void BM_UpscaleFrame(benchmark::State& state)
{
    const uint32_t sourceHeight = static_cast<uint32_t>(state.range(0));
    const uint32_t targetWidth = static_cast<uint32_t>(state.range(1));
    const uint32_t sourceWidth = 640, targetHeight = 720;
    std::vector<uint32_t> frame(static_cast<size_t>(sourceWidth) * sourceHeight);
    uint32_t seed = 1;
    for (uint32_t& pixel : frame)
        pixel = (seed = seed * 1664525u + 1013904223u) | 0xFF000000u;
    std::vector<uint8_t> window(static_cast<size_t>(1280) * 4 * targetHeight);
    host::gfx::FrameUpscaler upscaler;
    for (auto _ : state)
    {
        upscaler.Upscale(frame.data(), sourceWidth, sourceHeight, window.data(), 1280 * 4, targetWidth, targetHeight);
        benchmark::DoNotOptimize(window.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * targetWidth * targetHeight);
}
BENCHMARK(BM_UpscaleFrame)
    ->ArgNames({"frame_rows", "window_width"})
    ->Args({480, 960})
    ->Args({480, 1280})
    ->Args({528, 960})
    ->Args({528, 1280})
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
