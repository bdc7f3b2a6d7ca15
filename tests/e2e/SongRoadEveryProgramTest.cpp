// The song road in every program, from a fresh start: the title's menu, the game type, the mode, the players and the
// song, sung by the disc's synthetic voices fed in as microphones, through the results back to the menus (the Nordic
// program, whose first screen asks for the language, sings it in Swedish). The debug
// program's log shows the screens and the scores; every program keeps the new high score in its profile, which the
// profile inspector reads back. A second run of the debug program, whose singer is silent, scores nothing and keeps
// the first run's high score.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace
{
const std::string kBuild = TRILLO_BINARY_DIR;
const std::string kVoices = kBuild + "/voices/";

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A second of silence, for a microphone that hears nothing.
void WriteSilence(const std::string& path)
{
    const unsigned rate = 48000, bytes = rate * 2;
    auto u32 = [](unsigned v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](unsigned v) { return std::string{char(v), char(v >> 8)}; };
    std::ofstream out(path, std::ios::binary);
    out << "RIFF" << u32(36 + bytes) << "WAVEfmt " << u32(16) << u16(1) << u16(1) << u32(rate) << u32(rate * 2)
        << u16(2) << u16(16) << "data" << u32(bytes) << std::string(bytes, '\0');
}

// The scores the score summary showed, singer by singer.
std::vector<long> SummaryScores(const std::string& log)
{
    std::vector<long> scores;
    const std::regex shown("Score summary: singer [0-9] .* scored (-?[0-9]+)");
    for (auto it = std::sregex_iterator(log.begin(), log.end(), shown); it != std::sregex_iterator(); ++it)
        scores.push_back(std::atol((*it)[1].str().c_str()));
    return scores;
}

// The best score of any song in one table ("solo" or "duet") of the program's saved profile.
long BestKeptScore(const std::string& nand, const char* program, const char* table)
{
    const RunResult report = RunShell(kBuild + "/tools/profile-inspector/profile-inspector --disc " + kBuild +
                                      "/disc " + nand + "/" + program + "/Tril2Profile");
    EXPECT_EQ(report.status, 0) << program << ": the profile is sound\n" << report.output;
    long best = 0;
    const std::regex row(std::string("    ") + table + " song [0-9]+:(.*)");
    const std::regex place(" [1-5]\\. \"[^\"]*\" ([0-9]+) d");
    for (auto it = std::sregex_iterator(report.output.begin(), report.output.end(), row); it != std::sregex_iterator();
         ++it)
    {
        const std::string places = (*it)[1];
        for (auto p = std::sregex_iterator(places.begin(), places.end(), place); p != std::sregex_iterator(); ++p)
            best = std::max(best, std::atol((*p)[1].str().c_str()));
    }
    return best;
}

struct Road
{
    const char* program;
    const char* script;
    std::string microphones;
    const char* table; // the high-score table the song enters
};

// The whole road on the null replayer; standard output and error go to <dir>/<program>.log.
std::string RoadCommand(const Road& road, const std::string& dir)
{
    const bool debug = std::string(road.program) == "trillo_debug";
    // Frames to spare: loads run on their own threads in real time while the virtual clock runs on.
    const std::string environment = "SDL_VIDEODRIVER=dummy TRILLO_EXIT_AFTER=18000 TRILLO_NAND=" + dir +
                                    "/nand TRILLO_HOST_DIR=" + dir + " " + road.microphones +
                                    (debug ? "" : std::string(" TRILLO_AUTOPLAY=") + road.script);
    const std::string arguments = debug ? std::string(" -skipSplash -autoPlay ") + road.script : "";
    return Headless(road.program + arguments, environment) + " >" + dir + "/" + road.program + ".log 2>&1; echo $? >" +
           dir + "/" + road.program + ".status";
}

int Status(const std::string& dir, const char* program)
{
    int status = -1;
    std::ifstream(dir + "/" + program + ".status") >> status;
    return status;
}

// An exact singer scores near the maximum of 1,000,000 (half of it on each part of a duet); the sample disc's
// default high scores reach 800,000.
const long kNearTheMaximum = 950000;
}

TEST(SongRoadEveryProgramTest, FromTheTitleASungSongEndsOnTheResultsAndItsHighScoreIsKept)
{
    const std::string dir = kBuild + "/test-scratch/song-road-" + std::to_string(getpid());
    ASSERT_EQ(std::system(("rm -rf " + dir + " && mkdir -p " + dir).c_str()), 0);
    const std::string solo = "TRILLO_MIC1=" + kVoices + "MorningScale/solo.wav@start=song";
    const Road roads[] = {
        {"trillo_debug", "autotest/songroad.lua", solo, "solo"},
        {"trillo_ntsc", "autotest/songroad.lua", solo, "solo"},
        {"trillo_nordic", "autotest/duetroad.lua",
         "TRILLO_MIC1=" + kVoices + "TwoHearts/part1.wav@start=song TRILLO_MIC2=" + kVoices +
             "TwoHearts/part2.wav@start=song",
         "duet"},
        {"trillo_europe", "autotest/songroad.lua", solo, "solo"},
    };
    std::string together;
    for (const Road& road : roads)
        together += RoadCommand(road, dir) + " & ";
    RunShell(together + "wait");

    for (const Road& road : roads)
    {
        SCOPED_TRACE(road.program);
        EXPECT_EQ(Status(dir, road.program), 0) << ReadFile(dir + "/" + road.program + ".log");
        EXPECT_GE(BestKeptScore(dir + "/nand", road.program, road.table), kNearTheMaximum);
    }

    const std::string log = ReadFile(dir + "/trillo_debug.log");
    const std::vector<std::string> expected = {
        "VantoModeLogo", "OrmondLogo",      "MemoryCard",  "TitleScreen", "GameSelect",   "ModeSelect", "PlayerSelect",
        "SongSelect",    "ModeIdentScreen", "SongSummary", "Trillo2Game", "ScoreSummary", "HighScores", "GameSelect"};
    EXPECT_EQ(ScreensEntered(log), expected) << log;
    const std::vector<long> scores = SummaryScores(log);
    ASSERT_EQ(scores.size(), 1u) << log;
    EXPECT_GE(scores[0], kNearTheMaximum);

    // The restart: the profile is loaded and saved again after a silent song.
    const std::string profile = dir + "/nand/trillo_debug/Tril2Profile";
    const auto firstSave = std::filesystem::last_write_time(profile);
    WriteSilence(dir + "/silence.wav");
    RunShell(RoadCommand({"trillo_debug", "autotest/songroad.lua", "TRILLO_MIC1=" + dir + "/silence.wav@loop", "solo"},
                         dir));
    const std::string silent = ReadFile(dir + "/trillo_debug.log");
    EXPECT_EQ(Status(dir, "trillo_debug"), 0) << silent;
    EXPECT_EQ(SummaryScores(silent), std::vector<long>{0}) << silent;
    EXPECT_NE(std::filesystem::last_write_time(profile), firstSave) << "the results were saved";
    EXPECT_GE(BestKeptScore(dir + "/nand", "trillo_debug", "solo"), kNearTheMaximum);
}
