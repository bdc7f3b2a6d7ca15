#pragma once

#include <string>
#include <vector>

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

// A fresh folder for one test's files under the build folder.
std::string ScratchDir(const char* name);

// A capture decoded into RGB rows from the top; width 0 when it could not be read.
struct Picture
{
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    // The pixel under a point of the 1707 x 960 virtual screen.
    const unsigned char* At(float x, float y) const;
};
Picture ReadPicture(const std::string& png);
