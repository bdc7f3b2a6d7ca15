#include "ProgramRun.h"

#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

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

std::string ScratchDir(const char* name)
{
    const std::string dir = std::string(TRILLO_BINARY_DIR) + "/test-scratch/" + name + "-" + std::to_string(getpid());
    if (std::system(("rm -rf " + dir + " && mkdir -p " + dir).c_str()) != 0)
        return std::string();
    return dir;
}

const unsigned char* Picture::At(float x, float y) const
{
    const int px = static_cast<int>(x * static_cast<float>(width) / 1707.0f);
    const int py = static_cast<int>(y * static_cast<float>(height) / 960.0f);
    return &rgb[(static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px)) * 3];
}

// Decoded by FFmpeg's command-line tool into a binary PPM.
Picture ReadPicture(const std::string& png)
{
    const std::string ppm = png + ".ppm";
    Picture picture;
    if (std::system(("ffmpeg -loglevel error -y -i " + png + " -f image2 -vcodec ppm " + ppm).c_str()) != 0)
        return picture;
    std::ifstream in(ppm, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    in >> magic >> picture.width >> picture.height >> maxValue;
    in.get();
    picture.rgb.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (magic != "P6" || picture.rgb.size() < static_cast<size_t>(picture.width * picture.height * 3))
        picture.width = 0;
    return picture;
}
