// Damaged files on the disc in every program's song road, sung by the exact synthetic voice: the animated-mesh
// catalogue cut short (no mode ident scene to wait for) and the shared front-end world cut short (no screen scripts,
// so no menu buttons in the scenes) are each refused with a line, and the road goes on through the mode ident to the
// song and its results, keeps the high score and leaves with 0 when power is pressed. The effect catalogue, missing
// or cut short, changes nothing of the score: the sparks count as they do with every effect there.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
const std::string kBuild = TRILLO_BINARY_DIR;
const std::string kVoices = kBuild + "/voices/";
// More than the sample disc's top score tier: the exact voice sang.
const long kFiveStars = 1000000;

std::string Half(const std::string& text) { return text.substr(0, text.size() / 2); }

struct Damage
{
    const char* name;
    const char* file;                            // null: the sample disc as it is
    std::string (*cut)(const std::string& text); // null: the file is missing
};

struct Road
{
    const char* program;
    const char* script;
    const char* table; // the high-score table the song enters
    int frames;        // back at the game types by then
};
const Road kRoads[] = {{"trillo_debug", "autotest/songroad.lua", "solo", 5480},
                       {"trillo_ntsc", "autotest/songroad.lua", "solo", 6880},
                       {"trillo_nordic", "autotest/duetroad.lua", "duet", 6080},
                       {"trillo_europe", "autotest/songroad.lua", "solo", 5880}};

struct Outcome
{
    RunResult run;
    long kept; // the best score in the road's high-score table
};

// Every program's road on a copy of the sample disc with each damage, four at once, each within a hard time limit.
// Outcomes by damage, then program in the order of kRoads.
std::vector<std::vector<Outcome>> RunRoads(const std::string& scratch, const std::vector<Damage>& damages)
{
    const std::string solo = "TRILLO_MIC1=" + kVoices + "MorningScale/solo.wav@start=song";
    const std::string duet = "TRILLO_MIC1=" + kVoices + "TwoHearts/part1.wav@start=song TRILLO_MIC2=" + kVoices +
                             "TwoHearts/part2.wav@start=song";
    std::vector<std::string> commands;
    std::vector<std::string> profiles;
    for (const Damage& damage : damages)
    {
        std::string disc = kBuild + "/disc";
        if (damage.file)
        {
            const std::string original = ReadFile(kBuild + "/disc/" + damage.file);
            disc = SampleDiscWith(scratch + "/disc-" + damage.name, damage.file,
                                  damage.cut ? damage.cut(original) : std::string());
            if (!damage.cut)
                std::remove((disc + "/" + damage.file).c_str());
        }
        for (const Road& road : kRoads)
        {
            const bool debug = std::string(road.program) == "trillo_debug";
            const std::string nand = scratch + "/nand-" + damage.name + "-" + road.program;
            const std::string environment =
                "TRILLO_EXIT_AFTER=" + std::to_string(road.frames) + " TRILLO_DISC=" + disc + " TRILLO_NAND=" + nand +
                " TRILLO_HOST_DIR=" + scratch + " " + (road.table == std::string("duet") ? duet : solo) +
                (debug ? std::string() : std::string(" TRILLO_AUTOPLAY=") + road.script);
            const std::string arguments = debug ? std::string(" -skipSplash -autoPlay ") + road.script : "";
            commands.push_back("timeout -s KILL 600 " + Headless(road.program + arguments, environment));
            profiles.push_back(nand + "/" + road.program + "/Tril2Profile");
        }
    }
    const std::vector<RunResult> results = RunAll(commands, 4);
    std::vector<std::vector<Outcome>> outcomes(damages.size());
    for (size_t i = 0; i < results.size(); ++i)
        outcomes[i / std::size(kRoads)].push_back(
            {results[i], BestKeptScore(profiles[i], kRoads[i % std::size(kRoads)].table)});
    return outcomes;
}

// The screen entered after `screen`; empty when there was none.
std::string ScreenAfter(const std::vector<std::string>& screens, const std::string& screen)
{
    const auto at = std::find(screens.begin(), screens.end(), screen);
    return at == screens.end() || at + 1 == screens.end() ? std::string() : at[1];
}
}

TEST(DamagedDiscTest, EveryProgramRefusesADamagedCatalogueOrWorldAndSingsOn)
{
    const std::vector<Damage> damages = {
        {"catalogue", "animesh/animesh.amc", Half},
        {"world", "frontend/skins/shared/world.lua",
         [](const std::string& text) { return text.substr(0, text.find("\"wii\"")); }},
    };
    const char* const refusals[] = {"Lua file 'animesh/animesh.amc' failed", "scene frontend/skins/shared/world.lua: "};
    const std::string scratch = ScratchFolder("damaged-disc");
    const std::vector<std::vector<Outcome>> outcomes = RunRoads(scratch, damages);
    for (size_t d = 0; d < damages.size(); ++d)
    {
        for (size_t r = 0; r < std::size(kRoads); ++r)
        {
            SCOPED_TRACE(std::string(damages[d].file) + " damaged, " + kRoads[r].program);
            const Outcome& outcome = outcomes[d][r];
            EXPECT_EQ(outcome.run.status, 0) << outcome.run.output;
            EXPECT_GT(outcome.kept, kFiveStars) << "the song was sung and its results kept";
            if (std::string(kRoads[r].program) != "trillo_debug")
                continue;
            EXPECT_EQ(Occurrences(outcome.run.output, refusals[d]), 1u) << outcome.run.output;
            EXPECT_EQ(outcome.run.output.find("Assertion failed"), std::string::npos) << outcome.run.output;
            const std::vector<std::string> screens = ScreensEntered(outcome.run.output);
            EXPECT_EQ(ScreenAfter(screens, "ModeIdentScreen"), "SongSummary") << outcome.run.output;
            EXPECT_EQ(screens.empty() ? "" : screens.back(), "GameSelect")
                << "back at the game types: " << outcome.run.output;
        }
    }
    std::system(("rm -rf " + scratch).c_str());
}

// A song catalogue cut short leaves the carousel without songs: the debug program says the song list could not be
// read, and its answer goes back to the player choice, where the road comes round again.
TEST(DamagedDiscTest, ADamagedSongCatalogueIsToldAtTheCarouselAndThePlayerGoesBack)
{
    const std::string scratch = ScratchFolder("damaged-song-catalogue");
    for (const char* file : {"game/content.xml", "game/content_en.xml"})
    {
        SCOPED_TRACE(file);
        const std::string disc = SampleDiscWith(scratch + "/disc", file, Half(ReadFile(kBuild + "/disc/" + file)));
        const RunResult run = RunProgram("trillo_debug -skipSplash -autoPlay autotest/songroad.lua",
                                         "TRILLO_EXIT_AFTER=2600 TRILLO_DISC=" + disc + " TRILLO_NAND=" + scratch +
                                             "/nand TRILLO_HOST_DIR=" + scratch);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output.find("Assertion failed"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("SongSelect: no song to choose, the song list could not be read"), std::string::npos)
            << run.output;
        EXPECT_EQ(ScreenAfter(ScreensEntered(run.output), "SongSelect"), "PlayerSelect") << run.output;
        std::system(("rm -rf " + scratch + "/disc " + scratch + "/nand").c_str());
    }
    std::system(("rm -rf " + scratch).c_str());
}

TEST(DamagedDiscTest, TheEffectCatalogueMissingOrDamagedLeavesEveryProgramsScoreAsItIs)
{
    const std::vector<Damage> catalogues = {{"present", nullptr, nullptr},
                                            {"missing", "fx/fxcatalogue.fxc", nullptr},
                                            {"damaged", "fx/fxcatalogue.fxc", Half}};
    const std::string scratch = ScratchFolder("effects-catalogue");
    const std::vector<std::vector<Outcome>> outcomes = RunRoads(scratch, catalogues);
    std::printf("The exact voice's kept score with the effect catalogue:\n  %-14s", "");
    for (const Damage& catalogue : catalogues)
        std::printf(" %10s", catalogue.name);
    std::printf("\n");
    for (size_t r = 0; r < std::size(kRoads); ++r)
    {
        SCOPED_TRACE(kRoads[r].program);
        std::printf("  %-14s", kRoads[r].program);
        for (size_t c = 0; c < catalogues.size(); ++c)
        {
            const Outcome& outcome = outcomes[c][r];
            std::printf(" %10ld", outcome.kept);
            EXPECT_EQ(outcome.run.status, 0) << catalogues[c].name << "\n" << outcome.run.output;
            EXPECT_EQ(outcome.kept, outcomes[0][r].kept) << catalogues[c].name;
        }
        std::printf("\n");
        EXPECT_GT(outcomes[0][r].kept, kFiveStars);
    }
    // The debug program's score summary shows the same.
    const std::vector<long> present = SummaryScores(outcomes[0][0].run.output);
    EXPECT_EQ(present.size(), 1u) << outcomes[0][0].run.output;
    for (size_t c = 1; c < catalogues.size(); ++c)
        EXPECT_EQ(SummaryScores(outcomes[c][0].run.output), present) << catalogues[c].name;
    std::system(("rm -rf " + scratch).c_str());
}
