// The whole boot road of the debug program, from its start to the title screen's first frame: the boot load behind
// the loading screen, both logo videos played to their end and the save-data check loading a saved profile. The
// program runs on one core under the virtual clock with the null replayer (no display), the health-and-safety
// picture skipped as the command line allows. seconds_to_title is the wall time from starting the program to the
// frame that first shows the title; peak_rss_mb is the program's peak resident memory at that frame.
#include "base/Edition.h"

#include "ProgramProcess.h"

#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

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

// Starts the program on core 0 and reads its log until the title comes; then presses power (SIGTERM).
BootRun RunToTitle(const std::string& nandRoot, const char* extraArgument)
{
    BootRun run;
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return run;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0)
    {
        BecomeHeadlessRun(pipeFds);
        setenv("TRILLO_NAND", nandRoot.c_str(), 1);
        execl(kProgram, kProgram, "-skipSplash", extraArgument, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    FILE* log = fdopen(pipeFds[0], "r");
    char line[1024];
    while (log != nullptr && std::fgets(line, sizeof(line), log) != nullptr)
    {
        if (std::string(line).find(kTitleLine) != std::string::npos)
        {
            run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            run.peakRssMb = PeakRssMb(pid);
            run.reachedTitle = true;
            break;
        }
    }
    kill(pid, SIGTERM);
    // Drain the rest so the program never blocks on a full pipe while it powers off.
    while (log != nullptr && std::fgets(line, sizeof(line), log) != nullptr)
    {
    }
    if (log != nullptr)
        std::fclose(log);
    int status = 0;
    waitpid(pid, &status, 0);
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
