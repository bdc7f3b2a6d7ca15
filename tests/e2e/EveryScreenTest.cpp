// Every screen of every road, in the nine languages and on both screen shapes: the debug program walks the menus,
// two parties and the academy (autotest/walk*.lua) from a fresh start until the HOME menu returns it to the system
// menu. The languages of the PAL programs are walked on a PAL picture, as their players see them. A walk fails on a
// line of the text printer's check ("Text fit:": a text wider than its box, wrapped past it, running off the picture
// or over another text), on a scene, effect or texture the disc lacks ("cannot find"), on a text the tables lack
// ("undefined string"), and when it does not come to its end having entered every screen of its road and shown its
// prompts.
// The walks run on the null replayer at 30 frames a second under the virtual clock, two at a time.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
struct Walk
{
    const char* name;
    const char* script;
    // Microphones, and for the prompts of a removed microphone or remote the clock seconds of their absence: the
    // walk waits on that page or presses Retry then (the times follow the walk's road).
    const char* environment;
    std::vector<std::string> screens; // every screen the road enters
    std::vector<std::string> shown;   // log lines that show its prompts came
};

const Walk kWalks[] = {
    {"Menus",
     "walkmenus.lua",
     "TRILLO_MIC1=loopback@delay=60 TRILLO_MIC2=none",
     {"VantoModeLogo",
      "OrmondLogo",
      "MemoryCard",
      "TitleScreen",
      "MicrophoneDelayStartup",
      "MicrophoneDelayAutoInfo",
      "MicrophoneDelayAuto",
      "MicrophoneDelaySuccess",
      "OptionsMenu",
      "ThemeSelect",
      "MicVolume",
      "MicrophoneDelayInfo",
      "MicrophoneDelayFailed",
      "ScreenScale",
      "Credits",
      "AchievementsMenu",
      "HighScores",
      "AwardMenu",
      "GameSelect",
      "ModeSelect",
      "PlayerSelect",
      "ProfileEdit",
      "AvatarSelect",
      "AttractMode"},
     {"HOME menu opens"}},
    {"Party",
     "walkparty.lua",
     "TRILLO_MIC1=loopback TRILLO_MIC2=loopback",
     {"GameSelect", "ModeSelect", "PlayerSelect", "SongSelect", "ModeIdentScreen", "SongSummary", "Trillo2Game",
      "PauseMenu", "ScoreSummary", "Encore", "HighScores", "CumulativeScoreSummary", "WinnerScreen"},
     {}},
    {"Duets",
     "walkduets.lua",
     "TRILLO_MIC1=loopback TRILLO_MIC2=loopback@unplug=60-80",
     {"GameSelect", "ModeSelect", "PlayerSelect", "SongSelect", "ModeIdentScreen", "PartSelect", "SongSummary",
      "Trillo2Game", "ScoreSummary", "HighScores", "CumulativeScoreSummary", "WinnerScreen"},
     {"Pad-removed screen shows FRONTEND_InsertMic_2 with retry"}},
    {"Academy",
     "walkacademy.lua",
     "TRILLO_MIC1=loopback TRILLO_MIC2=none TRILLO_REMOTE1_UNPLUG=108.5-111.5",
     {"AcademyIntro", "AcademyMenu", "Topic1Video", "Topic2Video", "Topic3Video", "AcademyLessonsMenu", "Trillo2Game",
      "AcademyScoreScreen"},
     {"Pad-removed screen shows FRONTEND_PadLost"}},
};

// Names the walk in test listings.
void PrintTo(const Walk& walk, std::ostream* out) { *out << walk.script; }

struct Setting
{
    const char* language;
    const char* tv;
};
const Setting kLanguages[] = {{"English", "ntsc"}, {"French", "ntsc"},   {"Spanish", "ntsc"},
                              {"German", "pal"},   {"Italian", "pal"},   {"Dutch", "pal"},
                              {"Danish", "pal"},   {"Norwegian", "pal"}, {"Swedish", "pal"}};
const char* const kShapes[] = {"16:9", "4:3"};

// The lines of a walk's log that fail it, each after the screen it came on.
std::vector<std::string> Findings(const std::string& log)
{
    std::vector<std::string> findings;
    std::istringstream in(log);
    std::string screen = "(start)";
    for (std::string line; std::getline(in, line);)
    {
        const std::string entered = "AutoPad: entered screen '";
        if (line.compare(0, entered.size(), entered) == 0)
            screen = line.substr(entered.size(), line.size() - entered.size() - 1);
        bool alarm = false;
        for (const char* what : {"Text fit:", "cannot find", "undefined string", "not in sync"})
            alarm = alarm || line.find(what) != std::string::npos;
        if (alarm)
            findings.push_back(screen + ": " + line);
    }
    return findings;
}

class EveryScreenTest : public ::testing::TestWithParam<Walk>
{
};
} // namespace

TEST_P(EveryScreenTest, EveryScreenFitsItsTextsInEveryLanguageOnBothShapes)
{
    const Walk& walk = GetParam();
    const std::string dir = ScratchFolder(std::string("every-screen-") + walk.name);
    std::vector<std::string> runs, commands;
    for (const char* shape : kShapes)
    {
        for (const Setting& setting : kLanguages)
        {
            const std::string run = std::string(setting.language) + "-" + (shape[0] == '4' ? "4x3" : "16x9");
            runs.push_back(run);
            commands.push_back(Headless("trillo_debug -skipSplash -autoPlay autotest/" + std::string(walk.script),
                                        std::string("TRILLO_EXIT_AFTER=20000 TRILLO_MAX_FPS=30 TRILLO_LANGUAGE=") +
                                            setting.language + " TRILLO_TV=" + setting.tv + " TRILLO_ASPECT=" + shape +
                                            " TRILLO_NAND=" + dir + "/" + run + " TRILLO_HOST_DIR=" + dir + " " +
                                            walk.environment));
        }
    }
    const std::vector<RunResult> results = RunAll(commands, 2);
    for (size_t i = 0; i < results.size(); ++i)
    {
        SCOPED_TRACE(runs[i]);
        const RunResult& result = results[i];
        // The HOME menu's return to the system menu ends every walk.
        EXPECT_EQ(result.status, 3) << result.output;
        std::vector<std::string> entered = ScreensEntered(result.output);
        const std::set<std::string> seen(entered.begin(), entered.end());
        for (const std::string& screen : walk.screens)
            EXPECT_EQ(seen.count(screen), 1u) << screen << " not entered";
        for (const std::string& line : walk.shown)
            EXPECT_NE(result.output.find(line), std::string::npos) << line;
        EXPECT_EQ(Findings(result.output), std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(Walks, EveryScreenTest, ::testing::ValuesIn(kWalks),
                         [](const ::testing::TestParamInfo<Walk>& info) { return std::string(info.param.name); });
