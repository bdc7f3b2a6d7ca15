// A new player at a PC, the mouse moved once and left resting in the window: Enter alone sings a song from a fresh
// save in every program, asked the first run's question once; the main menu waits while the mouse moves; and the
// pointer lights the tile it is on in the avatar grid, the award grid and the carousel, on either screen shape.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

namespace
{
// A time on the virtual clock and what the player does then, as TRILLO_INPUT takes it.
struct Act
{
    double at;
    std::string what;
};

std::string Input(const std::vector<Act>& acts)
{
    std::string input;
    for (const Act& act : acts)
    {
        char at[32];
        std::snprintf(at, sizeof at, "%g:", act.at);
        input += (input.empty() ? "" : ",") + std::string(at) + act.what;
    }
    return input;
}

// The mouse comes into the window (not yet a move), then moves to a corner that holds no button on any page.
const std::vector<Act> kMouseResting = {{0.5, "mouse=640x360"}, {1.0, "mouse=40x40"}};

// The boot road of the debug program past its splash with the mouse resting: save data made and its notice
// answered, the first run's question declined by Esc, the title's menu up by 35 s.
std::vector<Act> BootToTheMainMenu()
{
    std::vector<Act> acts = kMouseResting;
    for (double at : {3.0, 6.0, 8.0, 11.0, 18.0, 25.0})
        acts.push_back({at, "key=Return"});
    acts.push_back({28.0, "key=Escape"});
    acts.push_back({35.0, "key=Return"});
    return acts;
}

std::string DeskRun(const std::string& folder, const std::string& program, const std::string& arguments,
                    const std::vector<Act>& acts, double seconds, const std::string& environment = "")
{
    return Headless(program + arguments,
                    "SDL_VIDEODRIVER=dummy TRILLO_LOG=1 TRILLO_EXIT_AFTER=" +
                        std::to_string(static_cast<int>(seconds * 60.0)) + " TRILLO_NAND=" + folder +
                        "/nand TRILLO_HOST_DIR=" + folder + " TRILLO_MIC1=" + TRILLO_BINARY_DIR +
                        "/voices/MorningScale/solo.wav@start=song " + environment + " TRILLO_INPUT=" + Input(acts)) +
           " >" + folder + "/log.txt 2>&1";
}

// Window pixels of a point of the 1707 x 960 picture: a 16:9 set's window is 1280 x 720 and shows it all, a 4:3
// set's is 960 x 720 and shows its central 1280 columns.
std::string MouseAt(bool wide, double x, double y)
{
    const double column = wide ? x * 1280.0 / 1707.0 : (x - 213.5) * 960.0 / 1280.0;
    return "mouse=" + std::to_string(std::lround(column)) + "x" + std::to_string(std::lround(y * 720.0 / 960.0));
}

// Each number a pattern's first group gives in the log, a repeat of the one before left out.
std::vector<int> ChangesLogged(const std::string& log, const std::string& pattern)
{
    std::vector<int> shown;
    const std::regex line(pattern);
    for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it)
    {
        const int value = std::stoi((*it)[1]);
        if (shown.empty() || shown.back() != value)
            shown.push_back(value);
    }
    return shown;
}
}

TEST(DeskRoadTest, EnterAloneFromAFreshSaveSingsASongAndComesBackInEveryProgram)
{
    const std::string dir = ScratchFolder("desk-enter-alone");
    std::vector<Act> acts = kMouseResting;
    for (int at = 3; at <= 90; at += 2)
        acts.push_back({static_cast<double>(at), "key=Return"});
    const std::vector<std::string> programs = {"trillo_debug", "trillo_ntsc", "trillo_nordic", "trillo_europe"};
    std::vector<std::string> commands;
    for (const std::string& program : programs)
    {
        RunShell("mkdir -p " + dir + "/" + program);
        commands.push_back(DeskRun(dir + "/" + program, program, "", acts, 90.0));
    }
    RunAll(commands, commands.size());
    for (const std::string& program : programs)
    {
        SCOPED_TRACE(program);
        const std::string log = ReadFile(dir + "/" + program + "/log.txt");
        std::vector<std::string> screens = ScreensLogged(log);
        // The Nordic program asks for its language first.
        if (!screens.empty() && screens.front() == "LanguageSelect")
            screens.erase(screens.begin());
        ASSERT_GE(screens.size(), 12u) << log;
        // Declined by Enter on its first button, the first run's question is not asked again; the title's menu
        // offers quick play, the carousel's song is sung and the score summary leads back to the songs.
        const std::vector<std::string> road = {
            "VantoModeLogo", "OrmondLogo",      "MemoryCard",  "TitleScreen", "MicrophoneDelayStartup", "TitleScreen",
            "SongSelect",    "ModeIdentScreen", "SongSummary", "Trillo2Game", "ScoreSummary",           "SongSelect"};
        EXPECT_EQ(std::vector<std::string>(screens.begin(), screens.begin() + 12), road) << log;
        EXPECT_EQ(std::count(screens.begin(), screens.end(), "MicrophoneDelayStartup"), 1);
    }
}

TEST(DeskRoadTest, TheMainMenuStaysUpAMinuteWhileTheMouseMovesOverIt)
{
    const std::string dir = ScratchFolder("desk-moving-mouse");
    std::vector<Act> acts = BootToTheMainMenu();
    // A quarter of a second apart, round and round over the logo: moving, but never onto another button, which
    // the menu would count as its own input anyway.
    for (int step = 0; step < 240; ++step)
    {
        const double angle = 0.3 * step;
        acts.push_back({36.0 + 0.25 * step, "mouse=" + std::to_string(640 + std::lround(200 * std::cos(angle))) + "x" +
                                                std::to_string(250 + std::lround(60 * std::sin(angle)))});
    }
    RunShell(DeskRun(dir, "trillo_debug", " -skipSplash", acts, 97.0));
    const std::string log = ReadFile(dir + "/log.txt");
    const std::vector<std::string> screens = ScreensLogged(log);
    ASSERT_FALSE(screens.empty()) << log;
    EXPECT_EQ(screens.back(), "TitleScreen") << log;
    EXPECT_EQ(std::count(screens.begin(), screens.end(), "AttractMode"), 0) << log;
}

// The pointer put on each tile as drawn, at its middle and near its top-left corner, lights that tile, on either
// shape of set. Each road walks the tiles in order, so the changes the debug program logs are the tiles in order.
TEST(DeskRoadTest, ThePointerLightsTheTileItIsOnInTheAvatarAndAwardGrids)
{
    const std::string dir = ScratchFolder("desk-pointer-tiles");
    struct Road
    {
        const char* name;
        std::vector<Act> toThePage;
        std::vector<std::pair<double, double>> tiles; // middles in the 1707 x 960 picture
        double inset;                                 // how far inside the tile the second point lies
        std::string logged;                           // the line that names the lit tile, its number first
    };
    std::vector<Road> roads;
    {
        Road awards{"awards", BootToTheMainMenu(), {}, 58.0, "Award collection shows award (\\d+):"};
        awards.toThePage.insert(awards.toThePage.end(),
                                {{38.0, "key=Right"}, {41.0, "key=Return"}, {44.0, "key=Return"}});
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 4; ++column)
                awards.tiles.push_back({670.0 + 154.0 * column, 208.0 + 138.0 * row});
        roads.push_back(awards);
    }
    {
        // To a party's players, the first slot's profile and its avatar button, which the mouse clicks.
        Road avatars{"avatars", BootToTheMainMenu(), {}, 60.0, "Avatar selection shows avatar (\\d+)"};
        avatars.toThePage.insert(avatars.toThePage.end(), {{38.0, "key=Left"},
                                                           {41.0, "key=Return"},
                                                           {44.0, "key=Return"},
                                                           {47.0, "key=Return"},
                                                           {50.0, "key=Up"},
                                                           {53.0, "key=Return"}});
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 3; ++column)
                avatars.tiles.push_back({593.5 + 260.0 * column, 300.0 + 224.0 * row});
        roads.push_back(avatars);
    }
    for (bool wide : {true, false})
    {
        std::vector<std::string> commands;
        for (Road road : roads)
        {
            if (std::string(road.name) == "avatars")
            {
                road.toThePage.push_back({56.0, MouseAt(wide, 853.0, 400.0)});
                road.toThePage.push_back({57.0, MouseAt(wide, 853.0, 690.0)});
                road.toThePage.push_back({58.0, "click"});
            }
            double at = road.toThePage.back().at + 3.0;
            for (double inset : {0.0, road.inset})
                for (const auto& tile : road.tiles)
                {
                    road.toThePage.push_back({at, MouseAt(wide, tile.first - inset, tile.second - inset)});
                    at += 0.5;
                }
            const std::string folder = dir + "/" + road.name + (wide ? "-16x9" : "-4x3");
            RunShell("mkdir -p " + folder);
            commands.push_back(DeskRun(folder, "trillo_debug", " -skipSplash", road.toThePage, at + 1.0,
                                       wide ? "" : "TRILLO_ASPECT=4:3"));
        }
        RunAll(commands, commands.size());
        for (const Road& road : roads)
        {
            SCOPED_TRACE(std::string(road.name) + (wide ? " on 16:9" : " on 4:3"));
            const std::string log = ReadFile(dir + "/" + road.name + (wide ? "-16x9" : "-4x3") + "/log.txt");
            std::vector<int> expected;
            for (int pass = 0; pass < 2; ++pass)
                for (size_t tile = 0; tile < road.tiles.size(); ++tile)
                    expected.push_back(static_cast<int>(tile));
            EXPECT_EQ(ChangesLogged(log, road.logged), expected) << log;
        }
    }
}

// The carousel's arrows step it as their keys do, one song a click, and a click on its middle cover picks the song
// there: the previews it plays on the way name each song it rested on.
TEST(DeskRoadTest, TheCarouselsArrowsStepOneSongAClickAndItsMiddleCoverPicks)
{
    const std::string dir = ScratchFolder("desk-carousel");
    std::vector<std::string> commands;
    for (bool wide : {true, false})
    {
        std::vector<Act> acts = BootToTheMainMenu();
        acts.push_back({38.0, "key=Return"}); // quick play
        acts.push_back({41.0, MouseAt(wide, 853.0, 300.0)});
        double at = 42.0;
        for (const auto& arrow : {std::make_pair(1400.0, 3), std::make_pair(325.0, 2)})
        {
            acts.push_back({at, MouseAt(wide, arrow.first, 540.0)});
            at += 0.5;
            for (int click = 0; click < arrow.second; ++click, at += 3.0)
                acts.push_back({at, "click"});
        }
        acts.push_back({at, MouseAt(wide, 853.0, 505.0)});
        acts.push_back({at + 1.0, "click"});
        const std::string folder = dir + (wide ? "/16x9" : "/4x3");
        RunShell("mkdir -p " + folder);
        commands.push_back(
            DeskRun(folder, "trillo_debug", " -skipSplash", acts, at + 4.0, wide ? "" : "TRILLO_ASPECT=4:3"));
    }
    RunAll(commands, commands.size());
    for (const char* shape : {"16x9", "4x3"})
    {
        SCOPED_TRACE(shape);
        const std::string log = ReadFile(dir + "/" + shape + "/log.txt");
        const size_t from = log.find("Screen \"SongSelect\"");
        const size_t to = log.find("Screen \"ModeIdentScreen\"");
        ASSERT_NE(from, std::string::npos) << log;
        ASSERT_NE(to, std::string::npos) << "the middle cover's click picks its song\n" << log;
        std::vector<std::string> previews;
        const std::string choosing = log.substr(from, to - from);
        const std::regex preview("Initial pre-load of 'songs/([A-Za-z]+)/video");
        for (auto it = std::sregex_iterator(choosing.begin(), choosing.end(), preview); it != std::sregex_iterator();
             ++it)
            previews.push_back((*it)[1]);
        EXPECT_EQ(previews, (std::vector<std::string>{"MorningScale", "SilverCurves", "ThreeVoices", "SilverCurves",
                                                      "MorningScale"}));
    }
}
