// The options in the debug program: a run changes the microphone volume, the screen size and the theme and confirms
// each; the saved profile holds them; a second start finds them again, shown on the same pages, and confirming
// those pages as found saves the same values.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace
{
const std::string kBuild = TRILLO_BINARY_DIR;

// The whole-number settings of a saved profile, by property name, as the profile inspector reads them.
std::map<std::string, int> SavedSettings(const std::string& profile)
{
    const RunResult report =
        RunShell(kBuild + "/tools/profile-inspector/profile-inspector --disc " + kBuild + "/disc " + profile);
    EXPECT_EQ(report.status, 0) << report.output;
    std::map<std::string, int> settings;
    const std::regex line("[0-9]+ (k[A-Za-z0-9]+) \\(offset [0-9]+, 4 bytes\\): (-?[0-9]+)");
    for (auto it = std::sregex_iterator(report.output.begin(), report.output.end(), line); it != std::sregex_iterator();
         ++it)
        settings[(*it)[1]] = std::atoi((*it)[2].str().c_str());
    return settings;
}

RunResult Walk(const std::string& dir, const char* script)
{
    // Frames to spare: loads run on their own threads in real time while the virtual clock runs on.
    return RunProgram(std::string("trillo_debug -skipSplash -autoPlay ") + script,
                      "TRILLO_EXIT_AFTER=9000 TRILLO_NAND=" + dir + "/nand TRILLO_HOST_DIR=" + dir);
}
}

TEST(OptionsKeptTest, ChangedSettingsAreSavedAndFoundAgainOnTheNextStart)
{
    const std::string dir = kBuild + "/test-scratch/options-" + std::to_string(getpid());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string profile = dir + "/nand/trillo_debug/Tril2Profile";
    const std::vector<std::string> road = {"OptionsMenu", "MicVolume",   "OptionsMenu", "ScreenScale",
                                           "OptionsMenu", "ThemeSelect", "TitleScreen"};

    const RunResult changing = Walk(dir, "autotest/optionswalk.lua");
    ASSERT_EQ(changing.status, 0) << changing.output;
    std::vector<std::string> screens = ScreensEntered(changing.output);
    const auto options = std::find(screens.begin(), screens.end(), "OptionsMenu");
    ASSERT_GE(std::distance(options, screens.end()), static_cast<long>(road.size())) << changing.output;
    EXPECT_EQ(std::vector<std::string>(options, options + static_cast<long>(road.size())), road);
    // The boot loads the saved skin, the theme's Confirm the new one.
    EXPECT_EQ(Occurrences(changing.output, "Before Skin Loading"), 2u);
    std::map<std::string, int> saved = SavedSettings(profile);
    EXPECT_EQ(saved["kMicrophone1Volume"], 3);
    EXPECT_EQ(saved["kMicrophone2Volume"], 4) << "one step up from 3";
    EXPECT_EQ(saved["kScreenSizeEnum"], 4) << "one step down from full size";
    EXPECT_EQ(saved["kSkinID"], 1);

    // The second start shows each page as saved; Confirm there stores what it shows, and saves again.
    const auto savedAt = std::filesystem::last_write_time(profile);
    const RunResult finding = Walk(dir, "autotest/optionskept.lua");
    ASSERT_EQ(finding.status, 0) << finding.output;
    screens = ScreensEntered(finding.output);
    const auto again = std::find(screens.begin(), screens.end(), "OptionsMenu");
    ASSERT_GE(std::distance(again, screens.end()), static_cast<long>(road.size())) << finding.output;
    EXPECT_EQ(std::vector<std::string>(again, again + static_cast<long>(road.size())), road);
    EXPECT_EQ(Occurrences(finding.output, "Before Skin Loading"), 1u) << "the saved theme's skin came with the start";
    EXPECT_NE(std::filesystem::last_write_time(profile), savedAt);
    EXPECT_EQ(SavedSettings(profile), saved);
    std::filesystem::remove_all(dir);
}
