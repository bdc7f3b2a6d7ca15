// The cost of a frame's echo cancelling: two microphones, each hearing a frame of the game's own music back through
// a room, through the canceller the host puts in front of every microphone.

#include "base/Edition.h"
#include "host/mic/EchoCanceller.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{

const size_t kRate = 48000;

// Two seconds of a melody with overtones, and the same heard 150 ms later, softer, with a short echo of a wall.
struct Material
{
    std::vector<short> played, heard;
    Material() : played(2 * kRate), heard(2 * kRate)
    {
        for (size_t i = 0; i < played.size(); ++i)
        {
            const double f = 220.0 * std::pow(2.0, ((i / 19200) % 5) / 12.0);
            const double t = static_cast<double>(i) / kRate;
            played[i] = static_cast<short>(8000.0 * std::sin(2 * M_PI * f * t) + 3000.0 * std::sin(4 * M_PI * f * t));
        }
        const size_t late = kRate * 150 / 1000;
        for (size_t i = late; i < heard.size(); ++i)
            heard[i] =
                static_cast<short>(0.3 * played[i - late] + (i >= late + 480 ? 0.1 * played[i - late - 480] : 0));
    }
};

// Argument: the frames a second the game runs at; each frame hands each microphone what arrived in it.
void BM_FrameForTwoMicrophones(benchmark::State& state)
{
    static const Material material;
    const size_t perFrame = kRate / static_cast<size_t>(state.range(0));
    const size_t n = host::EchoCanceller::kFrameSamples;
    host::EchoCanceller cancellers[2];
    std::vector<short> out(n);
    size_t at = 0;
    for (auto _ : state)
    {
        for (host::EchoCanceller& canceller : cancellers)
            for (size_t first = at; first + n <= at + perFrame; first += n)
            {
                canceller.Cancel(&material.heard[first], &material.played[first], out.data());
                benchmark::DoNotOptimize(out.data());
            }
        at = at + 2 * perFrame <= material.heard.size() ? at + perFrame : 0;
    }
}
BENCHMARK(BM_FrameForTwoMicrophones)->ArgName("fps")->Arg(60)->Arg(50);

} // namespace

const Edition& CurrentEdition() { return kNtscEdition; }

BENCHMARK_MAIN();
