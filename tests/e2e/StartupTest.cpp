// Runs the real programs headless and checks what they print and how they end.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace
{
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

// The debug program started as a launcher or a desktop starts it: straight from this process, no shell between (a
// shell sets SIGINT aside for a job it runs in the background). Headless, its output dropped; -1 when it did not start.
pid_t StartDebugProgram()
{
    std::vector<std::string> environment = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "TRILLO_CLOCK=virtual"};
    for (char** variable = environ; *variable != nullptr; ++variable)
        environment.push_back(*variable);
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string program = std::string(TRILLO_BINARY_DIR) + "/trillo_debug", skipSplash = "-skipSplash";
    char* argv[] = {program.data(), skipSplash.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The file a process runs, as the kernel names it.
std::string ExecutableOf(pid_t pid)
{
    char path[4096];
    const ssize_t length = readlink(("/proc/" + std::to_string(pid) + "/exe").c_str(), path, sizeof(path));
    return length > 0 ? std::string(path, static_cast<size_t>(length)) : "";
}

// How the program ended: its exit status, or 128 and the signal that ended it, as a shell tells them; -1 when it was
// still running after two minutes.
int EndOf(pid_t pid)
{
    int status = 0;
    for (int waited = 0; waited < 120000; waited += 10)
    {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}
}

TEST(StartupTest, DebugProgramStartsInOrderRunsAndPowersOff)
{
    // -skipSplash: the health-and-safety picture alone would take 1,260 frames.
    RunResult run = RunProgram("trillo_debug -skipSplash", "TRILLO_EXIT_AFTER=300");
    EXPECT_EQ(run.status, 0) << run.output;
    ExpectInOrder(run.output, {"tic\t\t",
                               "Trillo 2\n",
                               "tic\t\t",
                               "----------------------------------------------------------\nTRIL_Init:\n",
                               "----Operator new startup\n",
                               "----STL startup\n",
                               "----Asset memory\n",
                               "----Display lists\n",
                               "InitDisplayLists\n",
                               "----vantoGL\n",
                               "----IO\n",
                               "----Texture Manager\n",
                               "----Fonts\n",
                               "----Pads\n",
                               "----Timer\n",
                               "tic Black screen\t\t",
                               "----Fonts\n",
                               "----Data Store\n",
                               "----Loading Screen\n",
                               "----Tril FX\n",
                               "----Sound\n",
                               "----Video System\n",
                               "----Microphones\n",
                               "----Fourier\n",
                               "----Midi note info\n",
                               "----Sound Recorder\n",
                               "----Enter current Language\n",
                               "----Config\n",
                               "----Frontend\n",
                               "----FPS counter\n",
                               "----Profiler\n",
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

// The signal goes out as soon as the program has said it is up, while start-up (graphics set-up) is still running.
// Without an exit count the program would run until the signal arrives. Ctrl-C in a terminal (SIGINT) does what
// SIGTERM does.
TEST(StartupTest, TerminateAndInterruptSignalsDuringStartUpPressPower)
{
    for (const char* signal : {"TERM", "INT"})
    {
        SCOPED_TRACE(signal);
        const std::string script =
            "log=$(mktemp); " + Headless("trillo_debug", "TRILLO_CLOCK=real") +
            " >\"$log\" 2>&1 & pid=$!; n=0; "
            "until grep -q 'Trillo 2' \"$log\" || [ $n -ge 1200 ]; do sleep 0.05; n=$((n+1)); done; "
            "kill -" +
            std::string(signal) + " $pid; wait $pid; status=$?; cat \"$log\"; rm -f \"$log\"; exit $status";
        RunResult run = RunShell("{ " + script + "; }");
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("Trillo 2"), std::string::npos) << run.output;
    }
}

// A signal however early, from the launcher's first instruction on, ends the program as the power button does: at 0 ms
// it comes as the game's own image replaces the launcher, before its libraries load (a tenth of a second and more);
// the others count from the start. No exit count, so only the signal ends it.
TEST(StartupTest, TerminateAndInterruptSignalsFromTheFirstMomentPressPower)
{
    const struct
    {
        int signal;
        int afterMs;
    } cases[] = {{SIGTERM, 0}, {SIGTERM, 20}, {SIGTERM, 50}, {SIGTERM, 100},
                 {SIGINT, 0},  {SIGINT, 20},  {SIGINT, 50},  {SIGINT, 100}};
    for (const auto& sent : cases)
    {
        SCOPED_TRACE(std::string(strsignal(sent.signal)) + " after " + std::to_string(sent.afterMs) + " ms");
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid = StartDebugProgram();
        ASSERT_GT(pid, 0);
        while (sent.afterMs == 0 && !EndsWith(ExecutableOf(pid), "/trillo_debug-bin"))
        {
            if (std::chrono::steady_clock::now() - start > std::chrono::seconds(10))
            {
                kill(pid, SIGKILL);
                EndOf(pid);
                FAIL() << "the launcher never ran the game";
            }
        }
        std::this_thread::sleep_until(start + std::chrono::milliseconds(sent.afterMs));
        kill(pid, sent.signal);
        EXPECT_EQ(EndOf(pid), 0);
    }
}

// A disc folder that is not there, or holds something else, is named and the program stops with its own status
// before a window opens.
TEST(StartupTest, NoDiscAtTheDiscFolderIsNamedAndEndsTheProgram)
{
    for (const char* program : {"trillo_debug", "trillo_ntsc"})
    {
        for (const char* disc : {"/nonexistent", "/etc"})
        {
            SCOPED_TRACE(std::string(program) + " " + disc);
            const RunResult run = RunProgram(program, std::string("TRILLO_EXIT_AFTER=60 TRILLO_DISC=") + disc);
            EXPECT_EQ(run.status, 6) << run.output;
            EXPECT_NE(run.output.find("No game disc at \"" + std::string(disc) + "\""), std::string::npos)
                << run.output;
        }
    }
}

// A setting the program cannot use is named in one line in every program, the release ones too, and the run goes
// on with the default (here: it ends after the frames of the exit count, not after one).
TEST(StartupTest, ABadSettingIsNamedAndTheDefaultUsed)
{
    const RunResult run = RunProgram("trillo_ntsc", "TRILLO_EXIT_AFTER=60 TRILLO_MAX_FPS=fast");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "TRILLO_MAX_FPS=\"fast\" is not a whole number from 0 up; drawing a frame every retrace\n");
}

// A SIGTERM that comes while the shared libraries are still starting, before any code of the program's own has run,
// is kept too: the program comes up and leaves through the power press. No exit count, so only the signal ends it.
TEST(StartupTest, TerminateSignalBeforeTheProgramsOwnCodeRunsPressesPower)
{
    const RunResult run =
        RunShell("timeout -s KILL 120 " +
                 Headless("trillo_debug -skipSplash", std::string("LD_PRELOAD=") + TERMINATE_WHILE_LIBRARIES_START +
                                                          " ASAN_OPTIONS=${ASAN_OPTIONS}:verify_asan_link_order=0"));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Trillo 2"), std::string::npos) << run.output;
}
