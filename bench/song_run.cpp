// A whole sample duet played through the song harness under the virtual clock: both singers' voices, the song
// logic, the video decoded picture by picture (null replayer), from loading to results. song_seconds_per_cpu_second
// is how many times faster than real time the run is on one core (every thread's processor time counted);
// peak_rss_mb is the process's peak resident memory.
#include "CpuTime.h"
#include "SongRun.h"

#include "base/Edition.h"
#include "main/io/FolderDisc.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

// Measured as the shipped NTSC program runs: no debug checks, no logging.
const Edition& CurrentEdition() { return kNtscEdition; }

namespace
{
void BM_DuetThroughTheSongLogic(benchmark::State& state)
{
    songrun::Options options;
    options.song = "TwoHearts";
    options.mode = GameInitData::kDuet;
    options.mic1 = TRILLO_VOICES_DIR "/TwoHearts/part1.wav";
    options.mic2 = TRILLO_VOICES_DIR "/TwoHearts/part2.wav";
    FolderDisc disc(TRILLO_DISC_DIR);
    double cpu = 0.0;
    double songSeconds = 0.0;
    for (auto _ : state)
    {
        const double start = CpuSeconds();
        const songrun::Result result = songrun::Run(options);
        cpu += CpuSeconds() - start;
        songSeconds += result.songSeconds;
        if (result.outcome != MainGameLogic::kCompleted)
        {
            state.SkipWithError("the sample duet did not play to its end");
            return;
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["song_seconds"] = songSeconds / static_cast<double>(state.iterations());
    state.counters["song_seconds_per_cpu_second"] = cpu > 0.0 ? songSeconds / cpu : 0.0;
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_DuetThroughTheSongLogic)->Unit(benchmark::kSecond)->Iterations(3);
} // namespace

BENCHMARK_MAIN();
