#pragma once

// What the benchmarks that run a whole program need of its process: one core of their own, its log and its memory.
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

// The program's resident set in MiB while it still runs: "VmHWM:" its peak, "VmRSS:" what it holds now.
inline double ResidentMb(pid_t pid, const char* field = "VmHWM:")
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
    {
        if (line.rfind(field, 0) == 0)
            return std::strtod(line.c_str() + std::string(field).size(), nullptr) / 1024.0;
    }
    return 0.0;
}

inline double PeakRssMb(pid_t pid) { return ResidentMb(pid); }

// The processor time the program has had so far, every thread's: on a core shared with other work, what it cost.
inline double CpuSecondsOf(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Fields after the command's closing parenthesis, from the state (the third field) on: user time is the 14th
    // field, system time the 15th.
    const size_t close = text.rfind(')');
    if (close == std::string::npos)
        return 0.0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double ticks = 0.0;
    for (int number = 3; number <= 15 && fields >> field; ++number)
    {
        if (number >= 14)
            ticks += std::strtod(field.c_str(), nullptr);
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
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

// A program started as a measured run, its log (standard output and error together) coming through a pipe.
struct HeadlessRun
{
    pid_t pid = -1;
    FILE* log = nullptr;
};

// What a measured run ended with: its exit status (-1 when it did not exit normally) and its peak resident memory
// over its whole life.
struct RunEnd
{
    int status = -1;
    double peakRssMb = 0.0;
};

// Starts `program` with `arguments` headless on one core: no window, no sound card, the virtual clock, then the
// `environment` (NAME=value each) on top, which may also draw the picture offscreen.
inline HeadlessRun StartHeadless(const std::string& program, const std::vector<std::string>& arguments,
                                 const std::vector<std::string>& environment)
{
    HeadlessRun run;
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return run;
    run.pid = fork();
    if (run.pid == 0)
    {
        StayOnOneCore();
        dup2(pipeFds[1], STDOUT_FILENO);
        dup2(pipeFds[1], STDERR_FILENO);
        close(pipeFds[0]);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("TRILLO_CLOCK", "virtual", 1);
        for (const std::string& setting : environment)
            putenv(const_cast<char*>(setting.c_str()));
        std::vector<char*> argv = {const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    if (run.pid < 0)
        close(pipeFds[0]);
    else
        run.log = fdopen(pipeFds[0], "r");
    return run;
}

// Hands the log to onLine line by line until the program ends, or until onLine answers false: then the power
// button is pressed (SIGTERM) and the rest is read unseen, so the program never blocks on a full pipe.
inline RunEnd FinishHeadless(HeadlessRun& run, const std::function<bool(const std::string&)>& onLine)
{
    RunEnd end;
    if (run.pid < 0)
        return end;
    char line[1024];
    bool following = true;
    while (run.log != nullptr && std::fgets(line, sizeof(line), run.log) != nullptr)
    {
        if (following && !onLine(line))
        {
            following = false;
            kill(run.pid, SIGTERM);
        }
    }
    if (run.log != nullptr)
        std::fclose(run.log);
    run.log = nullptr;
    int status = 0;
    rusage usage{};
    if (wait4(run.pid, &status, 0, &usage) == run.pid)
    {
        end.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        end.peakRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    }
    run.pid = -1;
    return end;
}
