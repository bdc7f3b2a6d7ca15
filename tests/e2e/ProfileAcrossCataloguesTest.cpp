// A content pack added or removed between two starts of the debug program: the profile written with one song count
// loads with the other, and saved there it is the profile the program reads back next time, with that catalogue and
// with the first one again. Each start after the first confirms the option pages as it finds them, so whatever it
// read it saves; the profile inspector compares the files line by line.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
const std::string kBuild = TRILLO_BINARY_DIR;
const int kSampleSongs = 5;

// A copy of the sample disc whose English catalogue has `songs` songs: the first of the sample disc's, then more of
// Morning Scale under new ids.
std::string DiscWithSongs(const std::string& scratch, int songs)
{
    std::string text = ReadFile(kBuild + "/disc/game/content_en.xml");
    const std::regex song("<Song id=\"[^\"]*\"[\\s\\S]*?</Song>\\s*");
    std::vector<std::string> blocks;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), song); it != std::sregex_iterator(); ++it)
        blocks.push_back(it->str());
    EXPECT_EQ(blocks.size(), static_cast<size_t>(kSampleSongs));
    for (int i = songs; i < kSampleSongs; ++i)
        text.replace(text.find(blocks[i]), blocks[i].size(), "");
    std::string added;
    for (int i = kSampleSongs; i < songs; ++i)
        added += "<Song id=\"" + std::to_string(100 + i) + "\" name=\"Morning Scale " + std::to_string(i) +
                 "\" av_id=\"10\" artist_id=\"3\"><SongData id=\"10_solo\" part=\"solo\"/></Song>\n";
    text.insert(text.find("</Song_table>"), added);
    return SampleDiscWith(scratch + "/disc-" + std::to_string(songs), "game/content_en.xml", text);
}

// The profile inspector's report from its checksum line on, the offsets taken out of each property's heading and
// the song roster's (they move with the award database's size and the roster's), numbered within their property.
std::map<std::string, std::string> ReportLines(const std::string& profile)
{
    const RunResult report = InspectProfile(profile);
    EXPECT_EQ(report.status, 0) << report.output;
    std::map<std::string, std::string> lines;
    std::istringstream in(report.output.substr(std::min(report.output.find("checksum:"), report.output.size())));
    std::string line;
    std::string property = "header";
    int number = 0;
    const std::regex heading("^([0-9]+ k[A-Za-z0-9]+|song roster) \\(offset [0-9]+, [0-9]+ (?:bytes|songs)\\):");
    while (std::getline(in, line))
    {
        std::smatch match;
        if (std::regex_search(line, match, heading))
        {
            property = match[1];
            number = 0;
            line = match[1].str() + ":" + match.suffix().str();
        }
        lines[property + " #" + std::to_string(number++)] = line;
    }
    return lines;
}

// The lines of `read` that differ from `expected`, the first few; empty when none do. Lines of the award database
// count only when `withAwards`.
std::string Differences(const std::map<std::string, std::string>& expected,
                        const std::map<std::string, std::string>& read, bool withAwards)
{
    std::ostringstream shown;
    int differing = 0;
    for (const auto& [key, line] : expected)
    {
        const bool awards = key.rfind("0 kAwardsDb", 0) == 0;
        const bool layout = key.rfind("header", 0) == 0;
        if ((awards || layout) && !withAwards)
            continue;
        const auto found = read.find(key);
        const std::string got = found == read.end() ? "nothing" : found->second;
        if (got != line && ++differing <= 8)
            shown << "\n  expected: " << line << "\n      read: " << got;
    }
    return differing == 0 ? std::string() : std::to_string(differing) + " lines differ:" + shown.str();
}

struct Start
{
    RunResult run;
    std::map<std::string, std::string> profile; // as it was left
};
}

TEST(ProfileAcrossCataloguesTest, AProfileSavedWithAnotherSongCountReadsBackWithEitherCatalogue)
{
    struct Case
    {
        int written, saved; // the catalogues' song counts
    };
    const Case cases[] = {{5, 4}, {5, 7}, {2, 5}};
    const std::string scratch = ScratchFolder("profile-catalogues");
    std::map<int, std::string> discs;
    for (const Case& c : cases)
        for (int songs : {c.written, c.saved})
            if (discs.count(songs) == 0)
                discs[songs] = DiscWithSongs(scratch, songs);

    // Per case: the first start renames a profile and gives it another avatar; then the other catalogue twice, then
    // the first again, each confirming the option pages.
    std::vector<std::vector<Start>> starts(std::size(cases));
    std::vector<std::thread> runners;
    for (size_t i = 0; i < std::size(cases); ++i)
        runners.emplace_back([&, i] {
            const Case& c = cases[i];
            const std::string nand = scratch + "/nand-" + std::to_string(i);
            const std::vector<std::pair<int, const char*>> road = {{c.written, "autotest/profiles.lua"},
                                                                   {c.saved, "autotest/optionskept.lua"},
                                                                   {c.saved, "autotest/optionskept.lua"},
                                                                   {c.written, "autotest/optionskept.lua"}};
            for (const auto& [songs, script] : road)
            {
                Start start;
                start.run = RunShell("timeout -s KILL 300 " +
                                     Headless(std::string("trillo_debug -skipSplash -autoPlay ") + script,
                                              "TRILLO_EXIT_AFTER=9000 TRILLO_DISC=" + discs[songs] +
                                                  " TRILLO_NAND=" + nand + " TRILLO_HOST_DIR=" + nand));
                start.profile = ReportLines(nand + "/trillo_debug/Tril2Profile");
                starts[i].push_back(start);
            }
        });
    for (std::thread& runner : runners)
        runner.join();

    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << "written with " << c.written << " songs, saved with " << c.saved);
        std::vector<Start>& s = starts[i];
        const std::string otherCount = "Awards: the profile was written for " + std::to_string(c.written) +
                                       " songs and the catalogue has " + std::to_string(c.saved);
        const std::string backAgain = "Awards: the profile was written for " + std::to_string(c.saved) +
                                      " songs and the catalogue has " + std::to_string(c.written);
        for (const Start& start : s)
            EXPECT_EQ(start.run.status, 0) << start.run.output;
        EXPECT_EQ(s[0].profile["14 kPlayerNames #1"], "    0: \"Zo\xC3\xAB\"") << "the first start renamed a profile";
        EXPECT_NE(s[1].run.output.find(otherCount), std::string::npos) << s[1].run.output;
        EXPECT_EQ(s[2].run.output.find("Awards: the profile was written for"), std::string::npos) << s[2].run.output;
        EXPECT_NE(s[3].run.output.find(backAgain), std::string::npos) << s[3].run.output;

        const std::string settingsKept = Differences(s[0].profile, s[1].profile, false);
        EXPECT_TRUE(settingsKept.empty()) << "loaded and saved with the other catalogue: " << settingsKept;
        const std::string sameCatalogue = Differences(s[1].profile, s[2].profile, true);
        EXPECT_TRUE(sameCatalogue.empty()) << "read back with the other catalogue: " << sameCatalogue;
        // Nothing was sung, so the song lists come back whole with the first catalogue.
        const std::string firstCatalogue = Differences(s[0].profile, s[3].profile, true);
        EXPECT_TRUE(firstCatalogue.empty()) << "read back with the first catalogue: " << firstCatalogue;
    }
    std::system(("rm -rf " + scratch).c_str());
}

// Songs sung on each catalogue: the full sample catalogue's last song (one the short catalogue lacks), then the first
// song on a catalogue of three and the last again back on the full one. The same songs sung with the full catalogue
// all along leave the same profile: every award's progress and every high score of the full catalogue's songs.
TEST(ProfileAcrossCataloguesTest, SongsSungAcrossAShortCatalogueKeepEveryAwardAndHighScore)
{
    const std::string scratch = ScratchFolder("profile-sung-across");
    const std::string full = kBuild + "/disc";
    const std::string shortened = DiscWithSongs(scratch, 3);
    const std::string voices = kBuild + "/voices/";
    struct Song
    {
        const char* script;
        const char* voice;
    };
    const Song last = {"autotest/songroadlast.lua", "OverTheRidge/solo.wav"};
    const Song first = {"autotest/songroad.lua", "MorningScale/solo.wav"};
    auto sing = [&](const std::string& nand, const std::string& disc, const Song& song) {
        Start start;
        start.run =
            RunShell("timeout -s KILL 600 " +
                     Headless(std::string("trillo_debug -skipSplash -autoPlay ") + song.script,
                              "TRILLO_EXIT_AFTER=12000 TRILLO_DISC=" + disc + " TRILLO_NAND=" + nand +
                                  " TRILLO_HOST_DIR=" + nand + " TRILLO_MIC1=" + voices + song.voice + "@start=song"));
        start.profile = ReportLines(nand + "/trillo_debug/Tril2Profile");
        return start;
    };
    const std::string across = scratch + "/nand-across";
    const std::string control = scratch + "/nand-control";
    Start sungFull = sing(across, full, last);
    ASSERT_EQ(sungFull.run.status, 0) << sungFull.run.output;
    ASSERT_EQ(std::system(("cp -r " + across + " " + control).c_str()), 0);

    std::vector<Start> acrossStarts(2), controlStarts(2);
    std::thread acrossRoad([&] {
        acrossStarts[0] = sing(across, shortened, first);
        acrossStarts[1] = sing(across, full, last);
    });
    std::thread controlRoad([&] {
        controlStarts[0] = sing(control, full, first);
        controlStarts[1] = sing(control, full, last);
    });
    acrossRoad.join();
    controlRoad.join();

    for (const std::vector<Start>* starts : {&acrossStarts, &controlStarts})
        for (const Start& start : *starts)
        {
            EXPECT_EQ(start.run.status, 0) << start.run.output;
            EXPECT_NE(start.run.output.find("over, on to \"ScoreSummary\""), std::string::npos) << start.run.output;
        }
    EXPECT_NE(acrossStarts[0].run.output.find("Awards: the profile was written for 5 songs and the catalogue has 3"),
              std::string::npos);
    // The song sung first won something the short catalogue has no place for.
    EXPECT_EQ(sungFull.profile["song roster #0"], "song roster: 12:award 41");
    EXPECT_EQ(acrossStarts[0].profile["song roster #0"], "song roster: 10:award 41 12:award 41");
    const std::string kept = Differences(controlStarts[1].profile, acrossStarts[1].profile, true);
    EXPECT_TRUE(kept.empty()) << "sung across the short catalogue and back: " << kept;
    std::system(("rm -rf " + scratch).c_str());
}
