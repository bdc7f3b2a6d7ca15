// Runs the real programs headless and checks what they print and how they end.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace
{
struct RunResult
{
    int status;
    std::string output;
};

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

// Every line appears, in this order (other lines may stand between them).
void ExpectInOrder(const std::string& output, const std::vector<std::string>& lines)
{
    size_t from = 0;
    for (const std::string& line : lines)
    {
        size_t at = output.find(line, from);
        ASSERT_NE(at, std::string::npos) << "missing or out of order: " << line << "\n--- output ---\n" << output;
        from = at + line.size();
    }
}
}

TEST(StartupTest, DebugProgramStartsInOrderRunsAndPowersOff)
{
    RunResult run = RunProgram("trillo_debug", "TRILLO_EXIT_AFTER=300");
    EXPECT_EQ(run.status, 0) << run.output;
    ExpectInOrder(run.output, {"tic\t\t", "Trillo 2\n", "tic\t\t",
                               "----------------------------------------------------------\nTRIL_Init:\n",
                               "----Operator new startup\n", "----STL startup\n", "----Asset memory\n",
                               "----Display lists\n", "InitDisplayLists\n", "----vantoGL\n", "----IO\n",
                               "----Texture Manager\n", "----Fonts\n", "----Pads\n", "----Timer\n",
                               "tic Black screen\t\t", "----Fonts\n", "----Data Store\n", "----Loading Screen\n",
                               "----Tril FX\n", "----Sound\n", "----Video System\n", "----Microphones\n",
                               "----Fourier\n", "----Midi note info\n", "----Sound Recorder\n",
                               "----Enter current Language\n", "----Config\n", "----Frontend\n",
                               "----FPS counter\n", "----Profiler\n",
                               "----------------------------------------------------------\n"});
}

TEST(StartupTest, ReleaseProgramsPrintNothingAndPowerOff)
{
    for (const char* program : {"trillo_ntsc", "trillo_nordic", "trillo_europe"})
    {
        RunResult run = RunProgram(program, "TRILLO_EXIT_AFTER=60");
        EXPECT_EQ(run.status, 0) << program;
        EXPECT_EQ(run.output, "") << program;
    }
}

TEST(StartupTest, TerminateSignalPressesPower)
{
    // Without an exit count the program runs until the signal arrives.
    RunResult run = RunShell(Headless("trillo_debug", "TRILLO_CLOCK=real") + " & sleep 1; kill -TERM $!; wait $!");
    EXPECT_EQ(run.status, 0) << run.output;
}
