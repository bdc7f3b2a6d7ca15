// The profile screens and the award collection in the whole debug program: a profile renamed by text typed on the
// PC's keyboard and given another avatar is saved, as the profile inspector reads it back, and the main menu's
// achievements open the award collection: a won award is revealed on the first visit, every award names its song, and
// the mouse points again after a rename.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace
{
const std::string kBuild = TRILLO_BINARY_DIR;
}

TEST(ProfilesTest, ARenamedProfileWithAnotherAvatarIsSavedAndTheAwardsOpen)
{
    const std::string dir = kBuild + "/test-scratch/profiles-" + std::to_string(getpid());
    ASSERT_EQ(std::system(("rm -rf " + dir + " && mkdir -p " + dir).c_str()), 0);
    const RunResult run = RunProgram("trillo_debug -skipSplash -autoPlay autotest/profiles.lua",
                                     "TRILLO_EXIT_AFTER=6000 TRILLO_NAND=" + dir + "/nand TRILLO_HOST_DIR=" + dir);
    ASSERT_EQ(run.status, 0) << run.output;
    // A new profile's first A on the title offers the microphone set-up, which the road declines.
    const std::vector<std::string> expected = {
        "VantoModeLogo", "OrmondLogo", "MemoryCard",   "TitleScreen", "MicrophoneDelayStartup", "TitleScreen",
        "GameSelect",    "ModeSelect", "PlayerSelect", "ProfileEdit", "AvatarSelect",           "ProfileEdit",
        "PlayerSelect",  "ModeSelect", "GameSelect",   "TitleScreen", "AchievementsMenu",       "AwardMenu"};
    EXPECT_EQ(ScreensEntered(run.output), expected) << run.output;

    const RunResult report = RunShell(kBuild + "/tools/profile-inspector/profile-inspector --disc " + kBuild +
                                      "/disc " + dir + "/nand/trillo_debug/Tril2Profile");
    ASSERT_EQ(report.status, 0) << report.output;
    EXPECT_NE(report.output.find("    0: \"Zo\xC3\xAB\""), std::string::npos) << report.output;
    EXPECT_TRUE(std::regex_search(report.output, std::regex("kAvatarIds[^\n]*: 1 1 2 3 4 5 6 7\n"))) << report.output;
    EXPECT_TRUE(std::regex_search(report.output, std::regex("kDefaultNameIds[^\n]*: 0 1 2 3 4 5 6 7\n")))
        << report.output;
    std::system(("rm -rf " + dir).c_str());
}

TEST(ProfilesTest, AWonAwardMetOnTheFirstVisitOfTheCollectionInARunIsRevealed)
{
    // The first start wins the first award and saves it hidden again; the second finds it so on its first visit.
    const std::string dir = ScratchFolder("awardreveal");
    const std::string environment = "TRILLO_EXIT_AFTER=6000 TRILLO_NAND=" + dir + "/nand TRILLO_HOST_DIR=" + dir;
    const RunResult first = RunProgram("trillo_debug -skipSplash -autoPlay autotest/awardreveal.lua", environment);
    ASSERT_EQ(first.status, 0) << first.output;
    // The volume's Confirm leads back to the options once the save is done.
    ASSERT_TRUE(InOrder(first.output,
                        {"entered screen 'AwardMenu'", "entered screen 'MicVolume'", "entered screen 'OptionsMenu'"}))
        << first.output;
    const RunResult second = RunProgram("trillo_debug -skipSplash -autoPlay autotest/awardreveal.lua", environment);
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_TRUE(InOrder(second.output, {"entered screen 'AwardMenu'", "Playing event SoundAvatarThemeUnlocked"}))
        << second.output;
    std::system(("rm -rf " + dir).c_str());
}

TEST(ProfilesTest, AfterARenameOnTheKeyboardTheMousePointsAgain)
{
    // The mouse rests in the window from the start; once the typed name is in, it moves onto the profile's avatar
    // button (window pixels of the 1280 x 720 window) and clicks.
    const std::string dir = ScratchFolder("renamemouse");
    const RunResult run =
        RunProgram("trillo_debug -skipSplash -autoPlay autotest/renamemouse.lua",
                   "SDL_VIDEODRIVER=dummy TRILLO_EXIT_AFTER=3600 TRILLO_NAND=" + dir + "/nand TRILLO_HOST_DIR=" + dir +
                       " TRILLO_INPUT=0.5:mouse=640x360,52:mouse=640x517,54:click");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(InOrder(run.output, {"entered screen 'ProfileEdit'", "entered screen 'AvatarSelect'"})) << run.output;
    std::system(("rm -rf " + dir).c_str());
}

TEST(ProfilesTest, EveryAwardThatAsksForASongNamesItOrSaysTheGameLacksIt)
{
    const std::string dir = ScratchFolder("awardtexts");
    const RunResult run = RunProgram("trillo_debug -skipSplash -autoPlay autotest/awardtexts.lua",
                                     "TRILLO_EXIT_AFTER=6000 TRILLO_NAND=" + dir + "/nand TRILLO_HOST_DIR=" + dir);
    ASSERT_EQ(run.status, 0) << run.output;
    std::map<int, std::string> descriptions;
    const std::regex shown("Award collection shows award ([0-9]+): [^|]*\\| ([^|]*) \\|");
    for (auto it = std::sregex_iterator(run.output.begin(), run.output.end(), shown); it != std::sregex_iterator();
         ++it)
        descriptions[std::atoi((*it)[1].str().c_str())] = (*it)[2];
    ASSERT_EQ(descriptions.size(), 48u) << run.output;
    // The awards of one song, and the sample disc's songs among them.
    const std::map<int, std::string> kOnTheDisc = {
        {4, "Silver Curves"}, {24, "Two Hearts"}, {33, "Morning Scale"}, {45, "Three Voices in the Night"}};
    for (int award : {4, 5, 9, 12, 13, 14, 16, 22, 24, 25, 28, 33, 34, 36, 37, 45})
    {
        const std::string& text = descriptions[award];
        const auto song = kOnTheDisc.find(award);
        if (song != kOnTheDisc.end())
            EXPECT_NE(text.find(song->second), std::string::npos) << award << ": " << text;
        else
            EXPECT_EQ(text, "This award needs a song that is not in this game.") << award;
    }
    std::system(("rm -rf " + dir).c_str());
}
