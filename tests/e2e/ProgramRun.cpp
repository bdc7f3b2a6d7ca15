#include "ProgramRun.h"

#include <sys/wait.h>
#include <cstdio>

std::string Headless(const std::string& program, const std::string& environment)
{
    return "env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy TRILLO_CLOCK=virtual " + environment + " " +
           TRILLO_BINARY_DIR + "/" + program;
}

RunResult RunShell(const std::string& command)
{
    RunResult result{-1, ""};
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        result.output.append(buffer, got);
    int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

RunResult RunProgram(const std::string& program, const std::string& environment)
{
    return RunShell(Headless(program, environment));
}
