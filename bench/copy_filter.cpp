// The copy-out on the processor: the read-back picture through the vertical flicker filter into the frame buffer,
// and on sets other than NTSC through the video output's gamma as well; NTSC's 640 x 480 and PAL's 640 x 528.
#include "base/Edition.h"
#include "host/gfx/CopyFilter.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

const Edition& CurrentEdition() { return kNtscEdition; }

namespace
{

void BM_CopyOutFrame(benchmark::State& state)
{
    const uint32_t width = 640, height = static_cast<uint32_t>(state.range(0));
    const bool throughGamma = state.range(1) != 0;
    std::vector<uint32_t> picture(static_cast<size_t>(width) * height);
    uint32_t seed = 1;
    for (uint32_t& pixel : picture)
        pixel = (seed = seed * 1664525u + 1013904223u) | 0xFF000000u;
    std::vector<uint32_t> copied(picture.size()), shown(picture.size());
    const host::gfx::ShownLevels levels(1.1f);
    for (auto _ : state)
    {
        host::gfx::FilterCopiedRows(picture.data(), width, height, copied.data());
        if (throughGamma)
            host::gfx::ShowThroughLevels(copied.data(), static_cast<uint32_t>(copied.size()), levels, shown.data());
        benchmark::DoNotOptimize(copied.data());
        benchmark::DoNotOptimize(shown.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * width * height);
}
BENCHMARK(BM_CopyOutFrame)
    ->ArgNames({"frame_rows", "gamma"})
    ->Args({480, 0})
    ->Args({528, 1})
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
