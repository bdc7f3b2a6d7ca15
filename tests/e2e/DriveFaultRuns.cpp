#include "DriveFaultRuns.h"

#include "DriveScreens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <regex>
#include <string>
#include <utility>

namespace drivefaults
{
namespace
{
const std::string kBuild = TRILLO_BINARY_DIR;
// Far beyond a road under either clock: a hang is killed here.
constexpr int kTimeLimitSeconds = 400;

std::string InSong(const Read& read, const Program& program)
{
    char text[256];
    std::snprintf(text, sizeof(text), read.path, std::string(read.name) == "Chart" ? program.chart : program.song);
    return text;
}

// A drive error's message code: tray open and no disc ask for the disc (1), as do a wrong disc (2) and a fatal
// error (3); a retry says the disc could not be read (4).
const std::map<std::string, int> kErrorCodes = {
    {"tray", 1}, {"nodisc", 1}, {"wrongdisc", 2}, {"fatal", 3}, {"retry", 4}};

bool IsVideo(const Read& read) { return std::string(read.path).find(".vid") != std::string::npos; }

// When the fault's pictures are taken, in milliseconds it has held: a drive error's message is up at once; a slow
// read is pictured early and once a second's wait has put up its sign. A video plays on from what it read ahead
// before its picture is held, so its sign is pictured later.
std::vector<int> CaptureTimes(const std::string& fault, const Read& read)
{
    if (fault != "slow")
        return {300};
    return IsVideo(read) ? std::vector<int>{300, 3000} : std::vector<int>{300, 1500};
}

// The reads before the fault each a field late (one busy poll); the fault holds the drive 30 polls, or 2 s slow (a
// video 4 s, to outlast what it read ahead by the second its sign waits for).
std::string Faults(const Program& program, const std::string& fault, const Read& read)
{
    if (fault.empty())
        return "";
    const std::string at = "@" + InSong(read, program);
    std::string faults;
    for (int i = 0; i < read.readsBefore; ++i)
        faults += "slow" + at + ":0.000001,";
    if (fault != "slow")
        return faults + fault + at + ":30";
    return faults + fault + at + (IsVideo(read) ? ":4" : ":2");
}

// The shell command of the road, killed at the time limit, its fault pictured after each of `captureMs`.
std::string RoadCommand(const Program& program, const std::string& clock, const std::string& faults,
                        const std::string& dir, const std::vector<int>& captureMs = {})
{
    const bool debug = std::string(program.binary) == "trillo_debug";
    std::string singers;
    for (const char* singer = program.singers; *singer;)
    {
        const char* end = singer;
        while (*end && *end != ' ')
            ++end;
        const std::string mic(singer, end);
        const size_t eq = mic.find('=');
        singers += " " + mic.substr(0, eq + 1) + kBuild + "/voices/" + program.song + "/" + mic.substr(eq + 1) +
                   ".wav@start=song";
        singer = *end ? end + 1 : end;
    }
    std::string capture;
    for (const int ms : captureMs)
        capture += (capture.empty() ? " TRILLO_CAPTURE_FAULTS=" : ",") + std::to_string(ms);
    const std::string environment = "TRILLO_CLOCK=" + clock + " TRILLO_EXIT_AFTER=" + std::to_string(program.frames) +
                                    " TRILLO_INPUT=0.5:mouse=640x360 TRILLO_HOST_DIR=" + dir + " TRILLO_NAND=" + dir +
                                    "/nand" + singers + " TRILLO_DISC_FAULTS=" + faults + capture +
                                    (debug ? "" : std::string(" TRILLO_LOG=1 TRILLO_AUTOPLAY=") + program.script);
    const std::string arguments = debug ? std::string(" -skipSplash -autoPlay ") + program.script : "";
    return "timeout -s KILL " + std::to_string(kTimeLimitSeconds) + " " +
           Headless(program.binary + arguments, environment);
}

// The song's video is paused by the drive error and resumed from its pause menu: each line tells the song's time,
// and the song stood between them.
void ExpectResumedWhereItPaused(const std::string& log, const std::string& video)
{
    const std::regex ends("Video 'songs/" + video + "' (paused|resumed)(?: at ([0-9.]+) s)?\n");
    std::vector<std::pair<std::string, std::string>> seen; // the end, its time
    for (auto it = std::sregex_iterator(log.begin(), log.end(), ends); it != std::sregex_iterator(); ++it)
        seen.emplace_back((*it)[1], (*it)[2]);
    ASSERT_GE(seen.size(), 2u) << "the song's pause and resume, each with a time\n" << log;
    EXPECT_EQ(seen[0].first, "paused");
    EXPECT_EQ(seen[1].first, "resumed");
    ASSERT_FALSE(seen[0].second.empty() || seen[1].second.empty()) << log;
    const double paused = std::atof(seen[0].second.c_str());
    EXPECT_GT(paused, 1.0) << "paused in the song";
    EXPECT_NEAR(std::atof(seen[1].second.c_str()), paused, 0.02) << "the song stood while it was paused";
}

long KeptScore(const Program& program, const std::string& dir)
{
    return BestKeptScore(dir + "/nand/" + program.binary + "/Tril2Profile", program.table);
}

Road RunRoad(const Program& program, const std::string& clock, const std::string& fault, const Read& read,
             const std::string& scratch)
{
    Road road;
    const std::vector<int> captureMs = CaptureTimes(fault, read);
    road.run = RunShell(RoadCommand(program, clock, Faults(program, fault, read), scratch, captureMs));
    road.log = road.run.output;
    road.score = KeptScore(program, scratch);
    for (const int ms : captureMs)
        road.screens.push_back(ReadPicture(scratch + "/fault_1_" + std::to_string(ms) + "ms.png"));
    return road;
}

// Under the real clock a road's score moves with the machine's timing: the faultless roads run side by side show
// how far.
constexpr int kFaultlessRealRoads = 3;

Road Faultless(const Program& program, const std::string& clock, int run)
{
    // One road per build of the program, way of running it and run.
    const auto built = std::filesystem::last_write_time(kBuild + "/" + program.binary).time_since_epoch().count();
    const size_t command = std::hash<std::string>{}(RoadCommand(program, clock, "", ""));
    const std::string dir = kBuild + "/test-scratch/faultless-" + program.binary + "-" + clock + "-" +
                            std::to_string(built) + "-" + std::to_string(command) + "-" + std::to_string(run);
    // The first case to get here runs the road; the others wait for it, side by side or not.
    const std::string log = dir + "/road.log";
    EXPECT_EQ(RunShell("mkdir -p " + kBuild + "/test-scratch && flock " + dir + ".lock sh -c 'test -s " + log +
                       " || { rm -rf " + dir + " && mkdir -p " + dir + " && { " + RoadCommand(program, clock, "", dir) +
                       " > " + dir + "/road.part 2>&1; echo $? > " + dir + "/status; mv " + dir + "/road.part " + log +
                       "; }; }'")
                  .status,
              0);
    Road road;
    road.log = ReadFile(log);
    road.run.status = std::atoi(ReadFile(dir + "/status").c_str());
    road.run.output = road.log;
    road.score = KeptScore(program, dir);
    EXPECT_EQ(road.run.status, 0) << "the faultless road\n" << road.log;
    return road;
}
}

const Program kDebug = {"trillo_debug",
                        "autotest/drivefaults.lua",
                        "MorningScale",
                        "MorningScale/solo.xml",
                        "TRILLO_MIC1=solo",
                        "solo",
                        7000};
const Program kNtsc = {
    "trillo_ntsc", "autotest/drivefaults.lua", "MorningScale", "MorningScale/solo.xml", "TRILLO_MIC1=solo", "solo",
    8400};
const Program kNordic = {"trillo_nordic",
                         "autotest/drivefaultsduet.lua",
                         "TwoHearts",
                         "TwoHearts/part1.xml",
                         "TRILLO_MIC1=part1 TRILLO_MIC2=part2",
                         "duet",
                         7600,
                         true};
const Program kEurope = {"trillo_europe",
                         "autotest/drivefaults.lua",
                         "MorningScale",
                         "MorningScale/solo.xml",
                         "TRILLO_MIC1=solo",
                         "solo",
                         7400};

// The song's video is first read in the song's summary: 60 reads on it is in the song. The menus' video plays from
// the game types on.
const std::vector<Read>& ReadKinds()
{
    static const std::vector<Read> reads = {
        {"SongVideo", "%s/video.vid", 60},
        {"MenuVideo", "SilverCurves/video.vid", 25},
        {"Chart", "%s", 0},
        {"MenuScript", "scripts/pause.lua", 0},
        {"SoundBank", "sound/banks/", 0},
        {"Thumbnail", "%s/thumb.tex", 0},
    };
    return reads;
}

const Read kLanguageChoice = {"LanguageChoice", "frontend/common/textures/flags/danish.tex", 0};

std::vector<Read> ReadKindsOf(const Program& program)
{
    std::vector<Read> reads = ReadKinds();
    if (program.choosesLanguage)
        reads.push_back(kLanguageChoice);
    return reads;
}

const std::vector<std::string>& FaultKinds()
{
    static const std::vector<std::string> faults = {"tray", "nodisc", "wrongdisc", "retry", "fatal", "slow"};
    return faults;
}

Roads RunBesideFaultless(const Program& program, const std::string& clock, const std::string& fault, const Read& read,
                         const std::string& scratch)
{
    std::vector<std::future<Road>> faultless;
    for (int run = 0; run < (clock == "real" ? kFaultlessRealRoads : 1); ++run)
        faultless.push_back(std::async(std::launch::async, [&, run] { return Faultless(program, clock, run); }));
    Roads roads;
    roads.faulted = RunRoad(program, clock, fault, read, scratch);
    roads.faultless = faultless[0].get();
    roads.faultlessScores.push_back(roads.faultless.score);
    for (size_t run = 1; run < faultless.size(); ++run)
        roads.faultlessScores.push_back(faultless[run].get().score);
    return roads;
}

void ExpectOutcome(const Program& program, const std::string& clock, const std::string& fault, const Read& read,
                   const Road& road, const Road& faultless)
{
    ASSERT_FALSE(road.screens.empty());
    const Picture& screen = road.screens.back();
    EXPECT_EQ(road.run.status, 0) << "crashed, or killed at the time limit\n" << road.log;
    const auto code = kErrorCodes.find(fault);
    if (code != kErrorCodes.end())
    {
        const std::string message = "Setting error state.  Error=" + std::to_string(code->second) + "\n";
        EXPECT_TRUE(InOrder(road.log, {message, "MUTING ALL SOUND\n", message, "UNMUTING ALL SOUND\n"}))
            << "the drive's message, the sound off while it shows\n"
            << road.log;
        EXPECT_TRUE(drivescreens::MostlyBlack(screen) && drivescreens::TextLines(screen) >= 2)
            << "the drive's message, lines of text on black";
    }
    else if (IsVideo(read))
    {
        EXPECT_TRUE(InOrder(road.log, {"Video 'songs/" + InSong(read, program) + "' waits for the drive"}))
            << "the picture and its sound waited for the drive\n"
            << road.log;
        EXPECT_EQ(Occurrences(road.log, "Setting error state"), 0u) << road.log;
        // A song's or a menu's picture is bright; while the drive holds it up its place is black under the sign, and
        // the rest of the screen (note bars, lyrics, buttons) stays. Under the virtual clock the frame loop may
        // instead stand through the read that the song's clock waits for: the picture is held as it was.
        const bool sign = drivescreens::WordsAtTheCentre(screen) && drivescreens::DarkShare(screen) >= 0.5 &&
                          !drivescreens::MostlyBlack(screen);
        const bool held = clock == "virtual" && road.screens.front().rgb == screen.rgb;
        EXPECT_TRUE(screen.width > 0 && (sign || held))
            << "the wait sign over the video's place, the rest of the screen as it was";
    }
    else
    {
        EXPECT_TRUE(InOrder(road.log, {"MUTING ALL SOUND\n", "UNMUTING ALL SOUND\n"}))
            << "the busy screen, the sound off while it shows\n"
            << road.log;
        EXPECT_EQ(Occurrences(road.log, "Setting error state"), 0u) << road.log;
        EXPECT_TRUE(drivescreens::MostlyBlack(screen) && drivescreens::TextLines(screen) == 1 &&
                    drivescreens::WordsAtTheCentre(screen))
            << "the busy screen's one line on black";
    }
    std::vector<std::string> screens = ScreensEntered(faultless.log);
    // A drive error in the song pauses it; Continue on the pause menu goes on.
    if (code != kErrorCodes.end() && std::string(read.name) == "SongVideo")
    {
        ExpectResumedWhereItPaused(road.log, InSong(read, program));
        for (auto it = screens.begin(); it != screens.end(); ++it)
            if (*it == "Trillo2Game")
            {
                screens.insert(it + 1, "PauseMenu");
                break;
            }
    }
    EXPECT_EQ(ScreensEntered(road.log), screens) << road.log;
}

void ExpectSameScore(const std::string& clock, long score, const std::vector<long>& faultless)
{
    const auto [lowest, highest] = std::minmax_element(faultless.begin(), faultless.end());
    ASSERT_GT(*lowest, 0) << "the faultless roads sang their song";
    if (clock == "virtual")
    {
        EXPECT_EQ(score, *lowest);
        return;
    }
    // Faultless real-clock roads spread by up to 1.5 % on a busy machine, and three run side by side show less of it
    // (0.1 % in one sweep): a fault's road is held to theirs, widened by a per cent.
    const long margin = *lowest / 100;
    EXPECT_GE(score, *lowest - margin) << "faultless roads " << *lowest << " to " << *highest;
    EXPECT_LE(score, *highest + margin) << "faultless roads " << *lowest << " to " << *highest;
}

void PrintTo(const Read& read, std::ostream* out) { *out << read.name; }
}
