#pragma once

#include <string>

// Runs the built programs headless (offscreen video, no sound card, virtual clock) for whole-program tests.
struct RunResult
{
    int status;         // exit status, -1 when the program did not exit normally
    std::string output; // standard output and error together
};

// The shell command that runs `program` (with its arguments) from the build folder under `environment`.
std::string Headless(const std::string& program, const std::string& environment);
RunResult RunShell(const std::string& command);
RunResult RunProgram(const std::string& program, const std::string& environment);
