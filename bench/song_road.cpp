// The whole scripted song road of the debug program, as the README's first command plays it headless: from a fresh
// start through the title's menu, the game type, the mode, the players and the song carousel to the first sample
// song, sung by its synthetic voice, and on to the score summary. The program runs on one core under the virtual
// clock with the null replayer (no display) for a fixed number of retraces that reaches the summary.
// times_real_time is the virtual time of those retraces over the wall time they took; seconds_to_summary is the wall
// time from starting the program to the summary's score; peak_rss_mb is the peak resident memory by then (the song
// has been sung).
#include "base/Edition.h"

#include "ProgramProcess.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

const Edition& CurrentEdition() { return kNtscEdition; }

namespace
{
const char kProgram[] = TRILLO_BINARY_DIR "/trillo_debug";
const char kVoice[] = TRILLO_VOICES_DIR "/MorningScale/solo.wav@start=song";
// The line the debug program prints once the summary has counted the score up.
const char kSummaryLine[] = "Score summary: singer 1";
// Retraces (NTSC) that take the road past the summary with room for slow loads.
const int kRetraces = 6000;

struct RoadRun
{
    bool reachedSummary = false;
    double secondsToSummary = 0.0;
    double seconds = 0.0;
    double peakRssMb = 0.0;
};

RoadRun RunRoad(const std::string& scratch)
{
    RoadRun run;
    if (std::system(("rm -rf " + scratch + " && mkdir -p " + scratch).c_str()) != 0)
        return run;
    const auto start = std::chrono::steady_clock::now();
    HeadlessRun program =
        StartHeadless(kProgram, {"-skipSplash", "-autoPlay", "autotest/songroad.lua"},
                      {"TRILLO_NAND=" + scratch + "/nand", "TRILLO_HOST_DIR=" + scratch,
                       std::string("TRILLO_MIC1=") + kVoice, "TRILLO_EXIT_AFTER=" + std::to_string(kRetraces)});
    FinishHeadless(program, [&](const std::string& line) {
        if (!run.reachedSummary && line.find(kSummaryLine) != std::string::npos)
        {
            run.secondsToSummary = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            run.peakRssMb = PeakRssMb(program.pid);
            run.reachedSummary = true;
        }
        return true;
    });
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return run;
}

void BM_SongRoadTitleToSummary(benchmark::State& state)
{
    const std::string scratch = std::string(TRILLO_BINARY_DIR) + "/bench-scratch/song-road-" + std::to_string(getpid());
    RoadRun last;
    double seconds = 0.0, toSummary = 0.0;
    for (auto _ : state)
    {
        last = RunRoad(scratch);
        if (!last.reachedSummary)
        {
            state.SkipWithError("the road did not reach the score summary");
            return;
        }
        seconds += last.seconds;
        toSummary += last.secondsToSummary;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["seconds_to_summary"] = toSummary / runs;
    state.counters["times_real_time"] = kRetraces / 60.0 / (seconds / runs);
    state.counters["peak_rss_mb"] = last.peakRssMb;
}
BENCHMARK(BM_SongRoadTitleToSummary)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
