// Every screen of every road, in the nine languages and on both screen shapes: the debug program walks the menus,
// two parties and the academy (autotest/walk*.lua) from a fresh start until the HOME menu returns it to the system
// menu. The languages of the PAL programs are walked on a PAL picture, as their players see them. Each release program
// walks the first party in each of its languages, the languages on alternate shapes, with its log asked for (the Nordic program's language chosen on its
// first screen): their own tables, their own texts and code, and none of the developer's texts on their screens. The
// drive fails in the first party's start with each error in turn, whose messages show over the save's check. A walk fails on a
// line of the text printer's check ("Text fit:": a text wider than its box, wrapped past it, running off the picture
// or over another text, or a developer's text in a release program), on a scene, effect or texture the disc lacks
// ("cannot find"), on a text the tables lack ("undefined string"), and when it does not come to its end having entered
// every screen of its road and shown its prompts. The save-data check meets its errors from a save folder planted
// before the start: the menus' walk finds a damaged profile (the damaged-file boxes of the save library and of the
// check, the question to go on without saving, the deletion and the question to make a new profile), the duets' walk
// a store too full for a profile (the no-space box).
// The walks run on the null replayer at 30 frames a second under the virtual clock, two at a time.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The drive's errors, each for a second, one after another at the first reads of the catalogue's first video, which
// the menus start to load while the save is checked.
#define DRIVE_ERRORS                                                                                                   \
    " TRILLO_DISC_FAULTS=tray@SilverCurves/video.vid:30,nodisc@SilverCurves/video.vid:30,"                             \
    "wrongdisc@SilverCurves/video.vid:30,retry@SilverCurves/video.vid:30,fatal@SilverCurves/video.vid:30"
// The messages of the five errors (tray open and no disc are both 1).
#define DRIVE_MESSAGES                                                                                                 \
    "Setting error state.  Error=1", "Setting error state.  Error=2", "Setting error state.  Error=3",                 \
        "Setting error state.  Error=4"

// What the program's save folder holds at the start.
enum class SaveFolder
{
    kNone,
    kDamagedProfile,
    kFull,
};

// The store's room (as the host gives it): 4096 blocks of 16 KiB.
const uintmax_t kBlockBytes = 16384;
const uintmax_t kStoreBlocks = 4096;
// The damaged profile is as long as a sound one (the save buffer and its checksum); its checksum does not match.
const size_t kProfileBytes = 262148;
// A first save needs 17 blocks for the profile and 4 for the banner: the filler leaves one block too few.
const uintmax_t kFillerBlocks = kStoreBlocks - 20;

void Plant(SaveFolder save, const std::string& folder)
{
    if (save == SaveFolder::kNone)
        return;
    std::filesystem::create_directories(folder);
    if (save == SaveFolder::kDamagedProfile)
    {
        std::ofstream(folder + "/Tril2Profile", std::ios::binary) << std::string(kProfileBytes, '\x5a');
        return;
    }
    // Sparse: it takes the store's room, not the disk's.
    std::ofstream(folder + "/Filler", std::ios::binary).close();
    std::filesystem::resize_file(folder + "/Filler", kFillerBlocks * kBlockBytes);
}

enum class Programs
{
    kDebug,   // the debug program in the nine languages
    kRelease, // each release program in its own
};

struct Walk
{
    const char* name;
    Programs programs;
    const char* script;
    // Microphones, and for the prompts of a removed microphone or remote the clock seconds of their absence: the
    // walk waits on that page or presses Retry then (the times follow the walk's road). A walk whose road needs its
    // songs sung has the loop-back microphones hear the music uncancelled, as a singer.
    const char* environment;
    SaveFolder save;
    std::vector<std::string> screens; // every screen the road enters
    std::vector<std::string> shown;   // log lines that show its prompts came
};

const Walk kWalks[] = {
    {"Menus",
     Programs::kDebug,
     "walkmenus.lua",
     "TRILLO_MIC1=loopback@delay=60 TRILLO_MIC2=none",
     SaveFolder::kDamagedProfile,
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
     // The damaged-file boxes of the library and of the check, the question to go on without saving, the deletion
     // and its end, the question to make a new profile and its saving's end.
     {"Save box 4E1E725C", "Save box 8E6020E5", "Save box F9953BEB", "Save box 70AB7D46", "Save box C52F3DB2",
      "Save box 1E2E24E1", "HOME menu opens"}},
    {"Party",
     Programs::kDebug,
     "walkparty.lua",
     "TRILLO_ECHO_CANCEL=off TRILLO_MIC1=loopback TRILLO_MIC2=loopback" DRIVE_ERRORS,
     SaveFolder::kNone,
     {"GameSelect", "ModeSelect", "PlayerSelect", "SongSelect", "ModeIdentScreen", "SongSummary", "Trillo2Game",
      "PauseMenu", "ScoreSummary", "Encore", "HighScores", "CumulativeScoreSummary", "WinnerScreen"},
     {DRIVE_MESSAGES, "HOME menu opens"}},
    {"PartyInTheReleasePrograms",
     Programs::kRelease,
     "walkparty.lua",
     "TRILLO_LOG=1 TRILLO_ECHO_CANCEL=off TRILLO_MIC1=loopback TRILLO_MIC2=loopback" DRIVE_ERRORS,
     SaveFolder::kNone,
     {"MemoryCard", "TitleScreen", "GameSelect", "ModeSelect", "PlayerSelect", "SongSelect", "ModeIdentScreen",
      "SongSummary", "Trillo2Game", "PauseMenu", "ScoreSummary", "Encore", "HighScores", "CumulativeScoreSummary",
      "WinnerScreen"},
     {DRIVE_MESSAGES, "HOME menu opens"}},
    {"Duets",
     Programs::kDebug,
     "walkduets.lua",
     "TRILLO_ECHO_CANCEL=off TRILLO_MIC1=loopback TRILLO_MIC2=loopback@unplug=60-80",
     SaveFolder::kFull,
     {"GameSelect", "ModeSelect", "PlayerSelect", "SongSelect", "ModeIdentScreen", "PartSelect", "SongSummary",
      "Trillo2Game", "ScoreSummary", "HighScores", "CumulativeScoreSummary", "WinnerScreen"},
     {"Save box A8BCD61C", "Pad-removed screen shows FRONTEND_InsertMic_2 with retry"}},
    {"Academy",
     Programs::kDebug,
     "walkacademy.lua",
     "TRILLO_ECHO_CANCEL=off TRILLO_MIC1=loopback TRILLO_MIC2=none TRILLO_REMOTE1_UNPLUG=108.5-111.5",
     SaveFolder::kNone,
     {"AcademyIntro", "AcademyMenu", "Topic1Video", "Topic2Video", "Topic3Video", "AcademyLessonsMenu", "Trillo2Game",
      "AcademyScoreScreen"},
     {"Pad-removed screen shows FRONTEND_PadLost"}},
};

// Names the walk in test listings.
void PrintTo(const Walk& walk, std::ostream* out) { *out << walk.script; }

struct Setting
{
    const char* program;
    const char* language;
    const char* tv; // empty: the program's own
};
const Setting kDebugLanguages[] = {
    {"trillo_debug", "English", "ntsc"}, {"trillo_debug", "French", "ntsc"},   {"trillo_debug", "Spanish", "ntsc"},
    {"trillo_debug", "German", "pal"},   {"trillo_debug", "Italian", "pal"},   {"trillo_debug", "Dutch", "pal"},
    {"trillo_debug", "Danish", "pal"},   {"trillo_debug", "Norwegian", "pal"}, {"trillo_debug", "Swedish", "pal"}};
const Setting kReleaseLanguages[] = {
    {"trillo_ntsc", "English", ""},   {"trillo_ntsc", "French", ""},    {"trillo_ntsc", "Spanish", ""},
    {"trillo_europe", "English", ""}, {"trillo_europe", "French", ""},  {"trillo_europe", "Spanish", ""},
    {"trillo_europe", "German", ""},  {"trillo_europe", "Italian", ""}, {"trillo_europe", "Dutch", ""},
    {"trillo_nordic", "Danish", ""},  {"trillo_nordic", "English", ""}, {"trillo_nordic", "Norwegian", ""},
    {"trillo_nordic", "Swedish", ""}};
const char* const kShapes[] = {"16:9", "4:3"};

bool Nordic(const Setting& setting) { return std::string(setting.program) == "trillo_nordic"; }

// The Nordic program takes its language from its first screen, whose choice a script of the walk's own makes.
std::string ScriptFor(const Walk& walk, const Setting& setting)
{
    std::string script = walk.script;
    if (!Nordic(setting))
        return script;
    std::string language = setting.language;
    std::transform(language.begin(), language.end(), language.begin(), ::tolower);
    return script.substr(0, script.size() - 4) + "-" + language + ".lua";
}

// The command of one run; the debug program takes its script on the command line, the release programs from the
// environment.
std::string Command(const Walk& walk, const Setting& setting, const char* shape, const std::string& save,
                    const std::string& dir)
{
    const bool debug = walk.programs == Programs::kDebug;
    const std::string script = "autotest/" + ScriptFor(walk, setting);
    std::string environment = std::string("TRILLO_EXIT_AFTER=20000 TRILLO_MAX_FPS=30 TRILLO_LANGUAGE=") +
                              setting.language + " TRILLO_ASPECT=" + shape + " TRILLO_NAND=" + save +
                              " TRILLO_HOST_DIR=" + dir + " " + walk.environment;
    if (*setting.tv != 0)
        environment += std::string(" TRILLO_TV=") + setting.tv;
    if (!debug)
        environment += " TRILLO_AUTOPLAY=" + script;
    return Headless(std::string(setting.program) + (debug ? " -skipSplash -autoPlay " + script : std::string()),
                    environment);
}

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
    std::vector<Setting> settings;
    if (walk.programs == Programs::kDebug)
        settings.assign(std::begin(kDebugLanguages), std::end(kDebugLanguages));
    else
        settings.assign(std::begin(kReleaseLanguages), std::end(kReleaseLanguages));
    std::vector<const Setting*> runSettings;
    // The debug program's walks fit every language's texts on both shapes; a release program walks its languages on
    // alternate shapes, so it meets both shapes and all its languages.
    const bool everyShape = walk.programs == Programs::kDebug;
    for (size_t shapeIndex = 0; shapeIndex < std::size(kShapes); ++shapeIndex)
    {
        const char* shape = kShapes[shapeIndex];
        for (size_t settingIndex = 0; settingIndex < settings.size(); ++settingIndex)
        {
            if (!everyShape && settingIndex % std::size(kShapes) != shapeIndex)
                continue;
            const Setting& setting = settings[settingIndex];
            const std::string run =
                std::string(setting.program) + "-" + setting.language + "-" + (shape[0] == '4' ? "4x3" : "16x9");
            runs.push_back(run);
            runSettings.push_back(&setting);
            Plant(walk.save, dir + "/" + run + "/" + setting.program);
            commands.push_back(Command(walk, setting, shape, dir + "/" + run, dir));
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
        if (Nordic(*runSettings[i]))
        {
            EXPECT_EQ(seen.count("LanguageSelect"), 1u) << "LanguageSelect not entered";
        }
        for (const std::string& line : walk.shown)
            EXPECT_NE(result.output.find(line), std::string::npos) << line;
        EXPECT_EQ(Findings(result.output), std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(Walks, EveryScreenTest, ::testing::ValuesIn(kWalks),
                         [](const ::testing::TestParamInfo<Walk>& info) { return std::string(info.param.name); });
