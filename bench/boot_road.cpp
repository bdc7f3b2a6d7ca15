// The whole boot road of the debug program, from its start to the title screen's first frame: the boot load behind
// the loading screen, both logo videos played to their end and the save-data check loading a saved profile. The
// program runs on one core under the virtual clock with the null replayer (no display), the health-and-safety
// picture skipped as the command line allows. seconds_to_title is the wall time from starting the program to the
// frame that first shows the title; peak_rss_mb is the program's peak resident memory at that frame.
#include "base/Edition.h"

#include "ProgramProcess.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

const Edition& CurrentEdition() { return kNtscEdition; }

namespace
{
const char kProgram[] = TRILLO_BINARY_DIR "/trillo_debug";
// The line the debug program prints when the screen manager switches to the title.
const char kTitleLine[] = "Screen \"TitleScreen\"";

struct BootRun
{
    bool reachedTitle = false;
    double seconds = 0.0;
    double peakRssMb = 0.0;
};

// Starts the program and reads its log until the title comes; then presses power.
BootRun RunToTitle(const std::string& nandRoot, const char* extraArgument)
{
    BootRun run;
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::string> arguments = {"-skipSplash"};
    if (extraArgument != nullptr)
        arguments.push_back(extraArgument);
    HeadlessRun program = StartHeadless(kProgram, arguments, {"TRILLO_NAND=" + nandRoot});
    FinishHeadless(program, [&](const std::string& line) {
        if (line.find(kTitleLine) == std::string::npos)
            return true;
        run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        run.peakRssMb = PeakRssMb(program.pid);
        run.reachedTitle = true;
        return false;
    });
    return run;
}

void BM_ProgramStartToTitle(benchmark::State& state)
{
    const std::string nand = std::string(TRILLO_BINARY_DIR) + "/bench-scratch/boot-road-" + std::to_string(getpid());
    // A first run makes the profile, answering the save-data questions by scripted input; the measured runs load it.
    if (std::system(("rm -rf " + nand + " && mkdir -p " + nand).c_str()) != 0 ||
        !RunToTitle(nand, "-autoPlayOnce").reachedTitle)
    {
        state.SkipWithError("no profile to load");
        return;
    }
    BootRun last;
    double seconds = 0.0;
    for (auto _ : state)
    {
        last = RunToTitle(nand, nullptr);
        if (!last.reachedTitle)
        {
            state.SkipWithError("the program did not reach the title");
            return;
        }
        seconds += last.seconds;
    }
    state.counters["seconds_to_title"] = seconds / static_cast<double>(state.iterations());
    state.counters["peak_rss_mb"] = last.peakRssMb;
}
BENCHMARK(BM_ProgramStartToTitle)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
