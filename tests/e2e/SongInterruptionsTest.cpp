// A song interrupted in the debug program (its pause menu, the HOME menu, a removed remote, an unplugged microphone)
// goes on where it stopped once the interruption is over, and still ends on the results. Every pause of the song's
// video is logged with the song time at both ends; the runs go side by side to keep the wall time down.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <future>
#include <regex>
#include <string>
#include <vector>

namespace
{
struct Interruption
{
    const char* what;
    const char* script;             // the scripted input, under autotest/
    const char* micOptions;         // for the looping voice on microphone 1
    const char* environment;        // host settings beside
    bool whilePlaying;              // the interruption surely comes while the song's video plays
    std::vector<std::string> shown; // log lines, in this order, that show the interruption came and went
};

// What the log tells of one run.
struct SongLog
{
    std::vector<std::pair<std::string, std::string>> pauses; // song times at each pause of the video and its resume
    bool unresumed = false;                                  // a pause the song never came back from
    int singer1 = -1;                                        // the first singer's score on the way to the results
};

SongLog ReadSongLog(const std::string& output)
{
    SongLog log;
    const std::regex step("Video 'songs/[^']*' (paused|resumed) at ([0-9.]+) s");
    for (auto it = std::sregex_iterator(output.begin(), output.end(), step); it != std::sregex_iterator(); ++it)
    {
        if ((*it)[1] == "paused")
            log.pauses.push_back({(*it)[2], ""});
        else if (!log.pauses.empty() && log.pauses.back().second.empty())
            log.pauses.back().second = (*it)[2];
    }
    log.unresumed = !log.pauses.empty() && log.pauses.back().second.empty();
    std::smatch found;
    if (std::regex_search(output, found, std::regex("over, on to \"ScoreSummary\": singer 1 scored ([0-9]+)")))
        log.singer1 = std::atoi(found[1].str().c_str());
    return log;
}
}

TEST(SongInterruptionsTest, SongGoesOnWhereItStoppedAfterEachInterruption)
{
    // Loads take as long as the machine makes them on the virtual clock, so the scripts tie their presses to the
    // song (Start is pressed until the song takes it) and the clock's unplug times leave room on both sides.
    const Interruption kInterruptions[] = {
        {"pause menu, then HOME menu",
         "songpause.lua",
         "",
         "",
         true,
         {"entered screen 'PauseMenu'", "HOME menu opens", "HOME menu closes"}},
        // Singing has no controller check; the pause menu has, so the remote goes while it shows.
        {"remote removed under the pause menu",
         "songpause.lua",
         "",
         "TRILLO_REMOTE1_UNPLUG=50-53",
         true,
         {"entered screen 'PauseMenu'", "Pad-removed screen shows FRONTEND_PadLost",
          "Pad-removed screen closes: the controller is back", "HOME menu opens"}},
        // The prompt comes once the song runs and goes by itself when the microphone answers again. The song runs
        // once its title is in, which may be before its video plays: the song then starts once the prompt has gone.
        {"microphone unplugged",
         "songmic.lua",
         "@unplug=20-50",
         "",
         false,
         {"Mic 0 device 0 has been lost", "Pad-removed screen shows FRONTEND_InsertMic1 with retry",
          "Pad-removed screen closes: the microphones are back"}},
    };
    const std::string voice = std::string(TRILLO_BINARY_DIR) + "/voices/MorningScale/solo.wav@loop";
    const std::string scratch =
        std::string(TRILLO_BINARY_DIR) + "/test-scratch/songinterruptions-" + std::to_string(getpid());
    ASSERT_EQ(std::system(("mkdir -p " + scratch).c_str()), 0);
    std::vector<std::future<RunResult>> runs;
    for (size_t i = 0; i < sizeof(kInterruptions) / sizeof(kInterruptions[0]); ++i)
    {
        const Interruption& c = kInterruptions[i];
        // The dummy video driver selects the null replayer: nothing is captured, and the song runs much faster.
        const std::string environment = std::string("SDL_VIDEODRIVER=dummy TRILLO_EXIT_AFTER=10800 TRILLO_MIC2=none ") +
                                        "TRILLO_HOST_DIR=" + scratch + " TRILLO_NAND=" + scratch + "/nand" +
                                        std::to_string(i) + " TRILLO_MIC1=" + voice + c.micOptions + " " +
                                        c.environment;
        const std::string program =
            std::string("trillo_debug -skipSplash -jumpToScreen ModeIdentScreen -autoPlay autotest/") + c.script;
        runs.push_back(
            std::async(std::launch::async, [program, environment] { return RunProgram(program, environment); }));
    }
    for (size_t i = 0; i < runs.size(); ++i)
    {
        const Interruption& c = kInterruptions[i];
        SCOPED_TRACE(c.what);
        const RunResult run = runs[i].get();
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(InOrder(run.output, c.shown)) << run.output;
        const SongLog log = ReadSongLog(run.output);
        if (c.whilePlaying)
        {
            EXPECT_FALSE(log.pauses.empty()) << "the song's video was paused\n" << run.output;
        }
        EXPECT_FALSE(log.unresumed) << run.output;
        for (const auto& pause : log.pauses)
        {
            EXPECT_EQ(pause.second, pause.first) << "no song time skipped or replayed over a pause";
            EXPECT_GT(std::atof(pause.first.c_str()), 0.0) << "paused while the song played";
        }
        EXPECT_GT(log.singer1, 0) << "the song ended on the results with the singer's score\n" << run.output;
        // The pause menu's scenes are on the disc.
        EXPECT_EQ(DiscAlarms(run.output), std::vector<std::string>{});
    }
}
