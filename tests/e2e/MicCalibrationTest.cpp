// The microphone set-up of a new profile's first run, in the debug program, with a microphone that hears the
// program's own sound through a television of known delay: the measurement finds that delay within a few
// milliseconds, a quiet microphone's as a loud one's, the profile keeps what it stored, a silent microphone, a room
// louder than the tones or a television later than the judging can make up ends on the failure page with nothing kept, and a microphone unplugged mid-measurement brings the microphone prompt
// and a fresh measurement once it is back. A later run on the kept delay judges a voice that late as one on time.
// From the options the pages lead to one another and back.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace
{
const std::string kBuild = TRILLO_BINARY_DIR;
// How near the kept delay comes to the television's.
const int kNearMs = 5;
// The most the judging makes up.
const int kMostMs = 150;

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
    int delay; // the television's, in milliseconds; -1 when the microphone hears nothing; past kMostMs: too late
};

// A road of the debug program in the background, with its own save and first microphone; its log and exit status go
// into files named after it.
std::string RoadCommand(const std::string& dir, const std::string& name, const std::string& arguments,
                        const std::string& mic, int frames)
{
    const std::string own = dir + "/" + name;
    return "mkdir -p " + own + " && " +
           Headless("trillo_debug -skipSplash " + arguments,
                    "TRILLO_EXIT_AFTER=" + std::to_string(frames) + " TRILLO_MIC2=none TRILLO_MIC1=" + mic +
                        " TRILLO_NAND=" + own + "/nand TRILLO_HOST_DIR=" + own) +
           " >" + own + "/log 2>&1; echo $? >" + own + "/status";
}

// The set-up road: over, back on the title, by 60 s.
std::string SetUpCommand(const std::string& dir, const MicRun& run)
{
    return RoadCommand(dir, run.name, "-autoPlay autotest/micdelay.lua", run.mic, 3600);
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
    std::vector<MicRun> runs;
    for (int delay : {0, 60, 125, 250})
        runs.push_back({"delay" + std::to_string(delay), "loopback@noise=0.005@delay=" + std::to_string(delay), delay});
    runs.push_back({"silent", "loopback@gain=0@noise=0.005", -1});
    runs.push_back({"noisy", "loopback@noise=0.2@delay=5", -1});
    runs.push_back({"quiet", "loopback@gain=0.3@noise=0.005@delay=5", 5});
    runs.push_back({"quieter", "loopback@gain=0.15@noise=0.005@delay=61", 61});
    // The measurement runs from about 29 s to 38 s on the clock.
    runs.push_back({"unplugged", "loopback@noise=0.005@delay=60@unplug=32-33", 60});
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
        const bool heard = run.delay >= 0 && run.delay <= kMostMs;
        expected.push_back(heard ? "MicrophoneDelaySuccess" : "MicrophoneDelayFailed");
        expected.push_back("TitleScreen");
        EXPECT_EQ(std::vector<std::string>(title, screens.end()), expected) << log;
        EXPECT_EQ(DiscAlarms(log), std::vector<std::string>{}) << "the pages' scenes are on the disc";

        int measured = 0;
        int stored = 0;
        Measured(log, measured, stored);
        const std::map<std::string, int> saved = SavedSettings(own + "/nand/trillo_debug/Tril2Profile");
        if (heard)
        {
            EXPECT_NEAR(measured, run.delay, kNearMs) << log;
            EXPECT_EQ(stored, std::max(measured, 0));
            EXPECT_EQ(saved.at("kMicrophoneDelay"), stored) << "the profile keeps the delay";
        }
        else
        {
            EXPECT_EQ(measured, -1000) << log;
            EXPECT_EQ(saved.at("kMicrophoneDelay"), 0);
            EXPECT_EQ(log.find("more than the 150 ms the game can make up") != std::string::npos, run.delay > kMostMs)
                << log;
        }
        if (run.name == "unplugged")
        {
            EXPECT_TRUE(InOrder(log, {"entered screen 'MicrophoneDelayAuto'", "Mic 0 device 0 has been lost",
                                      "Pad-removed screen shows FRONTEND_InsertMic1",
                                      "Pad-removed screen closes: the microphones are back",
                                      "MicDelayAuto: interrupted, measuring again", "MicDelayAuto: measured"}))
                << log;
        }
        std::printf("[ measured ] %s: %d ms, stored %d ms\n", run.name.c_str(), measured, stored);
    }
}

// After a set-up that measured a television 120 ms late, the same save judges the exact voice heard 120 ms late as a
// new save judges it on time; a new save, keeping no delay, judges the late voice lower, or the test would show
// nothing.
TEST(MicCalibrationTest, TheKeptDelayJudgesALateVoiceAsOnTime)
{
    const std::string dir = ScratchFolder("mic-delay-judged");
    const std::string synth = kBuild + "/tools/voicesynth/voicesynth " + kBuild + "/disc/songs/MorningScale/solo.xml ";
    const std::string onTime = dir + "/on-time.wav";
    const std::string late = dir + "/late.wav";
    ASSERT_EQ(RunShell(synth + onTime + " --chart melody").status, 0);
    ASSERT_EQ(RunShell(synth + late + " --chart melody --late 0.12").status, 0);

    // Only the road from the title opens the save; a jump to the song's mode takes the settings of a new one, which
    // keep no delay. The song is on the score summary by 80 s from the title of a calibrated save, by 40 s from the
    // jump.
    const std::string fromTitle = "-autoPlay autotest/songroad.lua";
    const std::string jump = "-jumpToScreen ModeIdentScreen " + fromTitle;
    const MicRun calibration = {"calibrated", "loopback@noise=0.005@delay=120", 120};
    RunShell("(" + SetUpCommand(dir, calibration) + ") & (" +
             RoadCommand(dir, "on-time", jump, onTime + "@start=song", 2500) + ") & (" +
             RoadCommand(dir, "late", jump, late + "@start=song", 2500) + ") & wait");
    int measured = 0;
    int stored = 0;
    const std::string setUpLog = ReadFile(dir + "/calibrated/log");
    Measured(setUpLog, measured, stored);
    ASSERT_NEAR(stored, 120, kNearMs) << setUpLog;
    // The second run on the calibrated save.
    RunShell(RoadCommand(dir, "calibrated", fromTitle, late + "@start=song", 4800));

    const std::string onTimeLog = ReadFile(dir + "/on-time/log");
    const std::string lateLog = ReadFile(dir + "/late/log");
    const std::string calibratedLog = ReadFile(dir + "/calibrated/log");
    const std::vector<long> reference = SummaryScores(onTimeLog);
    const std::vector<long> unaided = SummaryScores(lateLog);
    const std::vector<long> judged = SummaryScores(calibratedLog);
    ASSERT_EQ(reference.size(), 1u) << onTimeLog;
    ASSERT_EQ(unaided.size(), 1u) << lateLog;
    ASSERT_EQ(judged.size(), 1u) << calibratedLog;
    std::printf("[ judged ] on time %ld, 120 ms late %ld, late on a %d ms delay %ld\n", reference[0], unaided[0],
                stored, judged[0]);
    EXPECT_NEAR(judged[0], reference[0], 0.01 * reference[0]) << calibratedLog;
    EXPECT_LT(unaided[0], 0.99 * reference[0]) << "a late voice loses points with no delay kept";
}

// The options' road through the set-up's pages: the information page, the instructions, a measurement cancelled at
// once, the failure page's retry and back out again; each page's scenes and texts are on the disc.
TEST(MicCalibrationTest, TheOptionsLeadThroughEveryPageAndBack)
{
    const std::string dir = ScratchFolder("mic-calibration-options");
    RunShell(RoadCommand(dir, "options", "-jumpToScreen OptionsMenu -autoPlay autotest/micdelayoptions.lua",
                         "loopback@gain=0", 1800));
    const std::string log = ReadFile(dir + "/options/log");
    EXPECT_EQ(ReadFile(dir + "/options/status"), "0\n") << log;
    const std::vector<std::string> expected = {
        "OptionsMenu",           "MicrophoneDelayInfo",     "MicrophoneDelayAutoInfo", "MicrophoneDelayAuto",
        "MicrophoneDelayFailed", "MicrophoneDelayAutoInfo", "MicrophoneDelayInfo",     "OptionsMenu"};
    EXPECT_EQ(ScreensEntered(log), expected) << log;
    EXPECT_EQ(DiscAlarms(log), std::vector<std::string>{});
}
