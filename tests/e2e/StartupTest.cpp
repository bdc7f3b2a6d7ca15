// Runs the real programs headless and checks what they print and how they end.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <fstream>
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

// Whether the process holds SIGTERM and SIGINT back, as the launcher does from its first instruction.
bool HoldsBackSignals(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    const unsigned long long both = (1ull << (SIGTERM - 1)) | (1ull << (SIGINT - 1));
    for (std::string line; std::getline(status, line);)
    {
        if (line.rfind("SigBlk:", 0) == 0)
            return (std::stoull(line.substr(7), nullptr, 16) & both) == both;
    }
    return false;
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
// the others count from the start, and on a machine too busy to start the launcher by then wait until it holds the
// signals. No exit count, so only the signal ends it.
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
        while (!EndsWith(ExecutableOf(pid), "/trillo_debug-bin") && (sent.afterMs == 0 || !HoldsBackSignals(pid)))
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

// A disc copied only in part is named with what it lacks, and the program stops with the no-disc status before its
// window opens. A disc made of links to the files of another copy plays, and one whose links lead nowhere is a disc
// that lacks those files.
TEST(StartupTest, APartDiscIsNamedWithWhatItLacksAndADiscOfLinksPlays)
{
    const std::string scratch = ScratchFolder("disc-copies");
    const std::string sample = std::string(TRILLO_BINARY_DIR) + "/disc";
    ASSERT_EQ(RunShell("cd " + scratch + " && mkdir half && cp -rl " + sample + "/strings half && cp -rs " + sample +
                       " links && cp -rlL " + sample + " copy && cp -rs " + scratch +
                       "/copy broken && rm copy/sound/banks/Trillo.fev")
                  .status,
              0);
    const std::string lacksBoth = "\" is not whole: it lacks sound/banks/Trillo.fev and game/content.xml. Point "
                                  "TRILLO_DISC at a whole copy of the disc.\n";
    const struct
    {
        const char* program;
        const char* disc;
        int status;
        std::string line; // empty: a run without a word of the disc
    } cases[] = {
        {"trillo_ntsc", "half", 6, lacksBoth},
        {"trillo_debug -skipSplash", "half", 6, lacksBoth},
        {"trillo_debug -skipSplash", "links", 0, ""},
        {"trillo_ntsc", "broken", 6,
         "\" is not whole: it lacks sound/banks/Trillo.fev. Point TRILLO_DISC at a whole copy of the disc.\n"},
    };
    for (const auto& c : cases)
    {
        const std::string disc = scratch + "/" + c.disc;
        SCOPED_TRACE(std::string(c.program) + " on " + disc);
        const RunResult run =
            RunProgram(c.program, "TRILLO_EXIT_AFTER=300 TRILLO_NAND=" + scratch + "/nand TRILLO_DISC=" + disc);
        EXPECT_EQ(run.status, c.status) << run.output;
        if (c.line.empty())
            EXPECT_EQ(DiscAlarms(run.output), std::vector<std::string>{}) << run.output;
        else
            EXPECT_EQ(Occurrences(run.output, "The disc at \"" + disc + c.line), 1u) << run.output;
    }
    std::system(("rm -rf " + scratch).c_str());
}

// A setting the program cannot use is named in one line in every program, the release ones too, and the run goes
// on with the default (here: it ends after the frames of the exit count, not after one).
TEST(StartupTest, ABadSettingIsNamedAndTheDefaultUsed)
{
    const struct
    {
        const char* program;
        const char* setting;
        const char* line;
    } cases[] = {
        {"trillo_ntsc", "TRILLO_MAX_FPS=fast",
         "TRILLO_MAX_FPS=\"fast\" is not a whole number from 0 up; drawing a frame every retrace"},
        // Replaces the virtual clock the headless run sets: the exit count's 60 frames take a second.
        {"trillo_ntsc", "TRILLO_CLOCK=", "TRILLO_CLOCK=\"\" is not real or virtual; using the real clock"},
        {"trillo_ntsc", "TRILLO_CAPTURE_FAULTS=500,100",
         "TRILLO_CAPTURE_FAULTS=\"500,100\" is not milliseconds in rising order; capturing faults after 100,500"},
        {"trillo_ntsc", "TRILLO_TV=ntsc,pal",
         "TRILLO_TV=\"ntsc,pal\" is not ntsc, pal, mpal or eurgb60, with \",progressive\" if wanted; using the "
         "program's own, ntsc"},
        {"trillo_ntsc", "TRILLO_LANGUAGE=Swedish",
         "TRILLO_LANGUAGE=\"Swedish\" is not a language of this program (French, Spanish or English); using English"},
        {"trillo_europe", "TRILLO_LANGUAGE=Russian",
         "TRILLO_LANGUAGE=\"Russian\" is not a language of this program (Dutch, Spanish, French, German, Italian or "
         "English); using English"},
        {"trillo_debug", "TRILLO_LANGUAGE=Russian",
         "TRILLO_LANGUAGE=\"Russian\" is not a language of this program (French, Spanish, English, Danish, Norwegian, "
         "Swedish, Dutch, German or Italian); using English"},
        {"trillo_ntsc", "TRILLO_REMOTE1_UNPLUG=5-2",
         "TRILLO_REMOTE1_UNPLUG=\"5-2\" is not spans A-B of clock seconds, each A before its B, separated by commas; "
         "remote 1 stays connected"},
        {"trillo_ntsc", "TRILLO_INPUT=3:key",
         "TRILLO_INPUT=\"3:key\" is not events T:key=NAME, T:click, T:rclick, T:wheel=N or T:mouse=XxY separated by "
         "commas; no keys or mouse are played"},
        {"trillo_ntsc", "TRILLO_DISC_FAULTS=tray:x",
         "TRILLO_DISC_FAULTS=\"tray:x\" is not faults kind[@path][:n] separated by commas, each kind tray, nodisc, "
         "wrongdisc, retry, fatal or slow; no faults are played"},
    };
    std::vector<std::string> commands;
    for (const auto& c : cases)
        commands.push_back(Headless(c.program, std::string("TRILLO_EXIT_AFTER=60 ") + c.setting));
    const std::vector<RunResult> runs = RunAll(commands, 4);
    for (size_t i = 0; i < runs.size(); ++i)
    {
        const std::string line = cases[i].line + std::string("\n");
        SCOPED_TRACE(cases[i].setting);
        EXPECT_EQ(runs[i].status, 0) << runs[i].output;
        if (std::string(cases[i].program) == "trillo_debug")
            EXPECT_EQ(Occurrences(runs[i].output, line), 1u) << runs[i].output;
        else
            EXPECT_EQ(runs[i].output, line);
    }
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
