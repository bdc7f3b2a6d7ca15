// Frames a second of a song as the player sees it, drawn in software: the debug program sings Morning Scale (from
// its mode ident screen on, as autotest/encore.lua plays it) with its 1280 x 720 window drawn offscreen by Mesa's
// software rasteriser (llvmpipe), on one core (taskset -c N picks which), under the virtual clock, so every frame
// is drawn and none waits. Two frames of the song are captured; the program's processor time between their files
// appearing gives the rate over the frames between them, each frame whole: the song logic, the video, recording and
// replaying the list, the copy-out and the present (frames_per_second; on a core other work shares the wall time
// is longer, frames_per_wall_second). NTSC shows the picture at gamma 1.0, PAL one step above; the captures are
// left in the build folder's bench-scratch to compare pictures. With window:1 the window is a real one on the X
// display in DISPLAY (an Xvfb will do), where the picture goes through the window's own surface; skipped without
// a display.
#include "base/Edition.h"

#include "ProgramProcess.h"

#include <benchmark/benchmark.h>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

const Edition& CurrentEdition() { return kNtscEdition; }

namespace
{
const std::string kBuild = TRILLO_BINARY_DIR;

struct Television
{
    const char* name;
    // Frames of the sung pages, as many seconds into the run on either set.
    int firstFrame, lastFrame;
};
const Television kSets[] = {{"ntsc", 700, 2000}, {"pal", 584, 1667}};

// When the program finished writing each of the two captures, on the wall clock and in its processor time; zero
// for one it never wrote.
struct Captured
{
    std::chrono::steady_clock::time_point first, last;
    double firstCpu = 0.0, lastCpu = 0.0;
};

std::string CaptureName(int frame)
{
    char name[32];
    std::snprintf(name, sizeof(name), "frame_%05d.png", frame);
    return name;
}

Captured SingAndCapture(const Television& set, bool window, const std::string& scratch)
{
    Captured captured;
    const int watch = inotify_init1(IN_CLOEXEC);
    if (watch < 0 || inotify_add_watch(watch, scratch.c_str(), IN_CLOSE_WRITE) < 0)
        return captured;
    HeadlessRun program = StartHeadless(
        kBuild + "/trillo_debug",
        {"-skipSplash", "-jumpToScreen", "ModeIdentScreen", "-autoPlay", "autotest/encore.lua"},
        {window ? "SDL_VIDEODRIVER=x11" : "SDL_VIDEODRIVER=offscreen", "TRILLO_DRAW_HIDDEN=1",
         "LIBGL_ALWAYS_SOFTWARE=1", "GALLIUM_DRIVER=llvmpipe", std::string("TRILLO_TV=") + set.name,
         "TRILLO_NAND=" + scratch + "/nand", "TRILLO_HOST_DIR=" + scratch,
         "TRILLO_MIC1=" + kBuild + "/voices/MorningScale/solo.wav@start=song",
         "TRILLO_CAPTURE=" + std::to_string(set.firstFrame) + "," + std::to_string(set.lastFrame),
         // A second more, so the program is surely still there to be asked for its time at the last capture.
         "TRILLO_EXIT_AFTER=" + std::to_string(set.lastFrame + 60)});
    const pid_t pid = program.pid;
    std::atomic<bool> ended{false};
    std::thread log([&] {
        FinishHeadless(program, [](const std::string&) { return true; });
        ended = true;
    });
    const std::string firstName = CaptureName(set.firstFrame), lastName = CaptureName(set.lastFrame);
    alignas(inotify_event) char events[4096];
    while (!ended && captured.last == std::chrono::steady_clock::time_point())
    {
        pollfd ready = {watch, POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0)
            continue;
        const ssize_t got = read(watch, events, sizeof(events));
        const auto now = std::chrono::steady_clock::now();
        for (ssize_t at = 0; at < got;)
        {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            const std::string name = event->len ? event->name : "";
            if (name == firstName)
            {
                captured.first = now;
                captured.firstCpu = CpuSecondsOf(pid);
            }
            else if (name == lastName)
            {
                captured.last = now;
                captured.lastCpu = CpuSecondsOf(pid);
            }
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    log.join();
    close(watch);
    return captured;
}

void BM_SongFramesPerSecondInSoftware(benchmark::State& state)
{
    const Television& set = kSets[state.range(0)];
    const bool window = state.range(1) != 0;
    if (window && std::getenv("DISPLAY") == nullptr)
    {
        state.SkipWithError("no X display for a window (set DISPLAY)");
        return;
    }
    const std::string scratch = kBuild + "/bench-scratch/song-frame-rate-" + set.name + (window ? "-window" : "");
    if (std::system(("rm -rf " + scratch + " && mkdir -p " + scratch).c_str()) != 0)
    {
        state.SkipWithError("no scratch folder");
        return;
    }
    double seconds = 0.0, cpu = 0.0;
    for (auto _ : state)
    {
        const Captured captured = SingAndCapture(set, window, scratch);
        if (captured.first == std::chrono::steady_clock::time_point() ||
            captured.last == std::chrono::steady_clock::time_point() || captured.lastCpu <= captured.firstCpu)
        {
            state.SkipWithError("the song's frames were not captured (no OpenGL picture?)");
            return;
        }
        seconds += std::chrono::duration<double>(captured.last - captured.first).count();
        cpu += captured.lastCpu - captured.firstCpu;
    }
    const double frames = static_cast<double>(set.lastFrame - set.firstFrame) * state.iterations();
    state.counters["frames_per_second"] = frames / cpu;
    state.counters["ms_per_frame"] = 1000.0 * cpu / frames;
    state.counters["frames_per_wall_second"] = frames / seconds;
}
BENCHMARK(BM_SongFramesPerSecondInSoftware)
    ->ArgNames({"pal", "window"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kSecond)
    ->Iterations(2)
    ->UseRealTime();
} // namespace

BENCHMARK_MAIN();
