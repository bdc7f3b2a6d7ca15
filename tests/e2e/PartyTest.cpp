// A versus party of two players and three songs in the debug and NTSC programs, the first microphone silent and the
// second singing the song exactly, so the second player wins: the screens come in order, the running totals add each
// song's scores once and list the players best first after the last song, the winner is named, and every score that
// placed is in the saved profile, read back by the profile inspector.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

namespace
{
const std::string kBuild = TRILLO_BINARY_DIR;

// An exact singer scores near the maximum of 1,000,000; the sample disc's default high scores reach 800,000.
const long kNearTheMaximum = 950000;

// The names and scores of the solo high scores the program's saved profile keeps at or above `least`.
std::vector<std::pair<std::string, long>> KeptScores(const std::string& nand, const char* program, long least)
{
    const RunResult report = RunShell(kBuild + "/tools/profile-inspector/profile-inspector --disc " + kBuild +
                                      "/disc " + nand + "/" + program + "/Tril2Profile");
    EXPECT_EQ(report.status, 0) << program << ": the profile is sound\n" << report.output;
    std::vector<std::pair<std::string, long>> kept;
    const std::regex row("    solo song [0-9]+:(.*)");
    const std::regex place(" [1-5]\\. \"([^\"]*)\" ([0-9]+) d");
    for (auto it = std::sregex_iterator(report.output.begin(), report.output.end(), row); it != std::sregex_iterator();
         ++it)
    {
        const std::string places = (*it)[1];
        for (auto p = std::sregex_iterator(places.begin(), places.end(), place); p != std::sregex_iterator(); ++p)
        {
            const long score = std::atol((*p)[2].str().c_str());
            if (score >= least)
                kept.emplace_back((*p)[1].str(), score);
        }
    }
    return kept;
}
}

TEST(PartyTest, AThreeSongVersusPartyAddsUpEverySongNamesItsWinnerAndKeepsItsHighScores)
{
    const std::string scratch = ScratchFolder("party");
    const std::string silent = scratch + "/silent.wav";
    ASSERT_EQ(RunShell(kBuild + "/tools/voicesynth/voicesynth " + kBuild + "/disc/songs/MorningScale/solo.xml " +
                       silent + " --chart melody --level 0")
                  .status,
              0);
    const std::string microphones =
        "TRILLO_MIC1=" + silent + "@start=song TRILLO_MIC2=" + kBuild + "/voices/MorningScale/solo.wav@start=song";
    const char* const kPrograms[] = {"trillo_debug", "trillo_ntsc"};
    // The frame limits only stop a road that went astray; the NTSC program plays its logos to their end first.
    const int kFrames[] = {14000, 16000};
    std::vector<std::string> commands;
    for (int i = 0; i < 2; ++i)
    {
        const bool debug = i == 0;
        const std::string environment = "TRILLO_EXIT_AFTER=" + std::to_string(kFrames[i]) + " TRILLO_NAND=" + scratch +
                                        "/nand TRILLO_HOST_DIR=" + scratch + " " + microphones +
                                        (debug ? "" : " TRILLO_AUTOPLAY=autotest/party.lua");
        commands.push_back(Headless(
            std::string(kPrograms[i]) + (debug ? " -skipSplash -autoPlay autotest/party.lua" : ""), environment));
    }
    const std::vector<RunResult> runs = RunAll(commands, commands.size());
    // Both roads end in the HOME menu's return to the system menu (status 3).
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(runs[i].status, 3) << kPrograms[i] << "\n" << runs[i].output;

    // The debug program's log: the road, song by song.
    const std::string& log = runs[0].output;
    std::vector<std::string> expected = {"GameSelect", "ModeSelect", "PlayerSelect", "SongSelect"};
    for (int song = 0; song < 3; ++song)
        expected.insert(expected.end(), {"ModeIdentScreen", "SongSummary", "Trillo2Game", "ScoreSummary", "HighScores",
                                         "CumulativeScoreSummary"});
    expected.insert(expected.end(), {"WinnerScreen", "GameSelect"});
    const std::vector<std::string> screens = ScreensEntered(log);
    const auto from = std::find(screens.begin(), screens.end(), "GameSelect");
    EXPECT_EQ(std::vector<std::string>(from, screens.end()), expected) << log;

    // Each song: slot 0 on the first microphone, which is silent, slot 1 on the second, which sings.
    const std::vector<long> sung = SummaryScores(log);
    ASSERT_EQ(sung.size(), 6u) << log;
    for (size_t i = 0; i < sung.size(); ++i)
        EXPECT_EQ(sung[i] >= kNearTheMaximum, i % 2 == 1) << "singer " << i % 2 + 1 << " of song " << i / 2 + 1;
    std::smatch secondSinger;
    ASSERT_TRUE(std::regex_search(log, secondSinger, std::regex("Score summary: singer 2 ([^ ]+) scored"))) << log;
    // The final totals list the second player, who won, first.
    std::smatch totals;
    ASSERT_TRUE(std::regex_search(log, totals,
                                  std::regex("Running totals after song 3 of 3: ([^ ]+) ([0-9]+) ([^ ]+) "
                                             "([0-9]+)\n")))
        << log;
    const std::string first = totals[1];
    EXPECT_EQ(first, secondSinger[1].str());
    EXPECT_EQ(std::atol(totals[2].str().c_str()), sung[1] + sung[3] + sung[5]);
    EXPECT_EQ(std::atol(totals[4].str().c_str()), 0);
    EXPECT_NE(log.find("Winner screen: " + first + " wins!\n"), std::string::npos) << log;
    // The results' and the winner's scenes are on the disc.
    EXPECT_EQ(DiscAlarms(log), std::vector<std::string>{});

    // Each program kept the winner's three placing scores.
    for (const char* program : kPrograms)
    {
        SCOPED_TRACE(program);
        const auto kept = KeptScores(scratch + "/nand", program, kNearTheMaximum);
        ASSERT_EQ(kept.size(), 3u);
        for (const auto& place : kept)
            EXPECT_EQ(place.first, first);
    }
}
