#pragma once

// What the benchmarks that run a whole program need of its process: one core of their own and its peak memory.
#include <sched.h>
#include <sys/types.h>
#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <string>

// The program's peak resident set in MiB, while it still runs.
inline double PeakRssMb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
    {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    }
    return 0.0;
}

// Keeps the calling process (a forked child about to start the program) on the first core it is allowed: the
// measured program runs on one core, whichever cores the benchmark itself was given.
inline void StayOnOneCore()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0)
        return;
    for (int core = 0; core < CPU_SETSIZE; ++core)
    {
        if (!CPU_ISSET(core, &allowed))
            continue;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(core, &one);
        sched_setaffinity(0, sizeof(one), &one);
        return;
    }
}

// In the forked child: one core, the log into the pipe, and the headless host of a measured run (no window, no sound
// card, the virtual clock). The caller sets what else the run needs and starts the program.
inline void BecomeHeadlessRun(const int pipeFds[2])
{
    StayOnOneCore();
    dup2(pipeFds[1], STDOUT_FILENO);
    dup2(pipeFds[1], STDERR_FILENO);
    close(pipeFds[0]);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("TRILLO_CLOCK", "virtual", 1);
}
