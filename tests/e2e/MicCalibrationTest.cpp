// The microphone set-up of a new profile's first run, in the debug program, with a microphone that hears the
// program's own sound through a television of known delay: the measurement finds that delay within a frame, the
// profile keeps what it stored, and a silent microphone ends on the failure page with nothing kept.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace
{
const std::string kBuild = TRILLO_BINARY_DIR;
// A frame of the 60 Hz picture, in milliseconds: the measurement's resolution.
const int kFrameMs = 17;

// The profile's whole-number settings, as the profile inspector reads them.
std::map<std::string, int> SavedSettings(const std::string& profile)
{
    const RunResult report =
        RunShell(kBuild + "/tools/profile-inspector/profile-inspector --disc " + kBuild + "/disc " + profile);
    std::map<std::string, int> settings;
    const std::regex line("[0-9]+ (k[A-Za-z0-9]+) \\(offset [0-9]+, 4 bytes\\): (-?[0-9]+)");
    for (auto it = std::sregex_iterator(report.output.begin(), report.output.end(), line); it != std::sregex_iterator();
         ++it)
        settings[(*it)[1]] = std::atoi((*it)[2].str().c_str());
    return settings;
}

struct MicRun
{
    std::string name;
    std::string mic;
};

// The set-up road in the background; its log and exit status go into files named after it.
std::string SetUpCommand(const std::string& dir, const MicRun& run)
{
    const std::string own = dir + "/" + run.name;
    return "mkdir -p " + own + " && " +
           Headless("trillo_debug -skipSplash -autoPlay autotest/micdelay.lua",
                    "TRILLO_EXIT_AFTER=3600 TRILLO_MIC2=none TRILLO_MIC1=" + run.mic + " TRILLO_NAND=" + own +
                        "/nand TRILLO_HOST_DIR=" + own) +
           " >" + own + "/log 2>&1; echo $? >" + own + "/status";
}

// What the measurement logged: the delay before and after the limits; -1000 when it found none.
void Measured(const std::string& log, int& measured, int& stored)
{
    std::smatch match;
    measured = stored = -1000;
    if (std::regex_search(log, match, std::regex("MicDelayAuto: measured (-?[0-9]+) ms, stored ([0-9]+) ms")))
    {
        measured = std::atoi(match[1].str().c_str());
        stored = std::atoi(match[2].str().c_str());
    }
}
}

TEST(MicCalibrationTest, TheFirstRunMeasuresTheTelevisionsDelayAndKeepsIt)
{
    const std::string dir = ScratchFolder("mic-calibration");
    const int delays[] = {0, 60, 125, 250};
    std::vector<MicRun> runs;
    for (int delay : delays)
        runs.push_back({"delay" + std::to_string(delay), "loopback@noise=0.005@delay=" + std::to_string(delay)});
    runs.push_back({"silent", "loopback@gain=0@noise=0.005"});
    std::string together;
    for (const MicRun& run : runs)
        together += "(" + SetUpCommand(dir, run) + ") & ";
    RunShell(together + "wait");

    const std::vector<std::string> road = {"TitleScreen", "MicrophoneDelayStartup", "MicrophoneDelayAutoInfo",
                                           "MicrophoneDelayAuto"};
    for (size_t i = 0; i < runs.size(); ++i)
    {
        const MicRun& run = runs[i];
        SCOPED_TRACE(run.name);
        const std::string own = dir + "/" + run.name;
        const std::string log = ReadFile(own + "/log");
        EXPECT_EQ(ReadFile(own + "/status"), "0\n") << log;
        const std::vector<std::string> screens = ScreensEntered(log);
        const auto title = std::find(screens.begin(), screens.end(), "TitleScreen");
        std::vector<std::string> expected = road;
        const bool heard = i < std::size(delays);
        expected.push_back(heard ? "MicrophoneDelaySuccess" : "MicrophoneDelayFailed");
        expected.push_back("TitleScreen");
        EXPECT_EQ(std::vector<std::string>(title, screens.end()), expected) << log;

        int measured = 0;
        int stored = 0;
        Measured(log, measured, stored);
        const std::map<std::string, int> saved = SavedSettings(own + "/nand/trillo_debug/Tril2Profile");
        if (heard)
        {
            EXPECT_NEAR(measured, delays[i], kFrameMs) << log;
            EXPECT_EQ(stored, std::min(std::max(measured, 0), 150));
            EXPECT_EQ(saved.at("kMicrophoneDelay"), stored) << "the profile keeps the delay";
        }
        else
        {
            EXPECT_EQ(measured, -1000) << log;
            EXPECT_EQ(saved.at("kMicrophoneDelay"), 0);
        }
        std::printf("[ measured ] %s: %d ms, stored %d ms\n", run.name.c_str(), measured, stored);
    }
}
