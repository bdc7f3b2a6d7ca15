// Damaged files on the disc in every program's song road: the animated-mesh catalogue cut short (no mode ident scene
// to wait for) and the shared front-end world cut short (no screen scripts, so no menu buttons in the scenes). Each
// is refused with a line, the road goes on through the mode ident to the song and its results, the high score is
// kept, and the program leaves with 0 when power is pressed.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
const std::string kBuild = TRILLO_BINARY_DIR;
const std::string kVoices = kBuild + "/voices/";
// More than the sample disc's top score tier: the exact voice sang.
const long kFiveStars = 1000000;

struct Damage
{
    const char* name;
    const char* file;
    std::string (*cut)(const std::string& text);
    const char* refusal; // the debug program's line for it
};

// The screen entered after `screen`; empty when there was none.
std::string ScreenAfter(const std::vector<std::string>& screens, const std::string& screen)
{
    const auto at = std::find(screens.begin(), screens.end(), screen);
    return at == screens.end() || at + 1 == screens.end() ? std::string() : at[1];
}

size_t Count(const std::string& text, const std::string& what)
{
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}
}

TEST(DamagedDiscTest, EveryProgramRefusesADamagedCatalogueOrWorldAndSingsOn)
{
    const Damage damages[] = {
        {"catalogue", "animesh/animesh.amc", [](const std::string& text) { return text.substr(0, text.size() / 2); },
         "Lua file 'animesh/animesh.amc' failed"},
        {"world", "frontend/skins/shared/world.lua",
         [](const std::string& text) { return text.substr(0, text.find("\"wii\"")); },
         "scene frontend/skins/shared/world.lua: "},
    };
    struct Road
    {
        const char* program;
        const char* script;
        const char* table; // the high-score table the song enters
        int frames;        // back at the game types by then
    };
    const std::string solo = "TRILLO_MIC1=" + kVoices + "MorningScale/solo.wav@start=song";
    const std::string duet = "TRILLO_MIC1=" + kVoices + "TwoHearts/part1.wav@start=song TRILLO_MIC2=" + kVoices +
                             "TwoHearts/part2.wav@start=song";
    const Road roads[] = {{"trillo_debug", "autotest/songroad.lua", "solo", 5480},
                          {"trillo_ntsc", "autotest/songroad.lua", "solo", 6880},
                          {"trillo_nordic", "autotest/duetroad.lua", "duet", 6080},
                          {"trillo_europe", "autotest/songroad.lua", "solo", 5880}};

    const std::string scratch = ScratchFolder("damaged-disc");
    std::vector<std::string> commands;
    for (const Damage& damage : damages)
    {
        const std::string disc = SampleDiscWith(scratch + "/disc-" + damage.name, damage.file,
                                                damage.cut(ReadFile(kBuild + "/disc/" + damage.file)));
        for (const Road& road : roads)
        {
            const bool debug = std::string(road.program) == "trillo_debug";
            const std::string nand = scratch + "/nand-" + damage.name + "-" + road.program;
            const std::string environment =
                "TRILLO_EXIT_AFTER=" + std::to_string(road.frames) + " TRILLO_DISC=" + disc + " TRILLO_NAND=" + nand +
                " TRILLO_HOST_DIR=" + scratch + " " + (road.table == std::string("duet") ? duet : solo) +
                (debug ? std::string() : std::string(" TRILLO_AUTOPLAY=") + road.script);
            const std::string arguments = debug ? std::string(" -skipSplash -autoPlay ") + road.script : "";
            commands.push_back("timeout -s KILL 600 " + Headless(road.program + arguments, environment));
        }
    }
    const std::vector<RunResult> results = RunAll(commands, 4);

    for (size_t d = 0; d < std::size(damages); ++d)
    {
        const Damage& damage = damages[d];
        for (size_t r = 0; r < std::size(roads); ++r)
        {
            const Road& road = roads[r];
            SCOPED_TRACE(std::string(damage.file) + " damaged, " + road.program);
            const RunResult& run = results[d * std::size(roads) + r];
            EXPECT_EQ(run.status, 0) << run.output;
            const std::string profile =
                scratch + "/nand-" + damage.name + "-" + road.program + "/" + road.program + "/Tril2Profile";
            EXPECT_GT(BestKeptScore(profile, road.table), kFiveStars) << "the song was sung and its results kept";
            if (std::string(road.program) != "trillo_debug")
                continue;
            EXPECT_EQ(Count(run.output, damage.refusal), 1u) << run.output;
            EXPECT_EQ(run.output.find("Assertion failed"), std::string::npos) << run.output;
            const std::vector<std::string> screens = ScreensEntered(run.output);
            EXPECT_EQ(ScreenAfter(screens, "ModeIdentScreen"), "SongSummary") << run.output;
            EXPECT_EQ(screens.empty() ? "" : screens.back(), "GameSelect") << "back at the game types: " << run.output;
        }
    }
    std::system(("rm -rf " + scratch).c_str());
}
