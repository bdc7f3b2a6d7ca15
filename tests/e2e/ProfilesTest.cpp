// The profile screens and the award collection in the whole debug program: a profile renamed by text typed on the
// PC's keyboard and given another avatar is saved, as the profile inspector reads it back, and the main menu's
// achievements open the award collection: a won award is revealed on the first visit, every award names its song, and
// the mouse points again after a rename; the open keyboard hides the frame's title and prompts.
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
    // The profile pages' and the achievements' scenes are on the disc.
    EXPECT_EQ(DiscAlarms(run.output), std::vector<std::string>{});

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

namespace
{
// Pale grey to white pixels in a box of the 1707 x 960 virtual screen: the frame's title and prompts are printed
// white over dark bands, and the open keyboard dims what lies behind it.
int PalePixels(const Picture& picture, float x, float y, float w, float h)
{
    int count = 0;
    for (int py = static_cast<int>(y * picture.height / 960.0f); py < (y + h) * picture.height / 960.0f; ++py)
        for (int px = static_cast<int>(x * picture.width / 1707.0f); px < (x + w) * picture.width / 1707.0f; ++px)
        {
            const unsigned char* rgb = &picture.rgb[(static_cast<size_t>(py) * picture.width + px) * 3];
            count += rgb[0] > 60 && rgb[1] > 60 && rgb[2] > 60;
        }
    return count;
}
}

TEST(ProfilesTest, TheOpenKeyboardHidesTheFramesTitleAndPrompts)
{
    const std::string dir = ScratchFolder("keyboard");
    // The editor is on by frame 100; A opens the keyboard at about 2 s and it stays open.
    const RunResult run = RunProgram(
        "trillo_debug -skipSplash -jumpToScreen ProfileEdit -autoPlay autotest/keyboard.lua",
        "TRILLO_EXIT_AFTER=300 TRILLO_CAPTURE=100,290 TRILLO_HOST_DIR=" + dir + " TRILLO_NAND=" + dir + "/nand");
    ASSERT_EQ(run.status, 0) << run.output;
    const Picture editor = ReadPicture(dir + "/frame_00100.png");
    const Picture keyboard = ReadPicture(dir + "/frame_00290.png");
    ASSERT_GT(editor.width, 0);
    ASSERT_GT(keyboard.width, 0);
    // The title over the top band and the prompts over the bottom one.
    const float boxes[2][4] = {{500, 28, 707, 40}, {1000, 850, 700, 40}};
    for (const auto& box : boxes)
    {
        EXPECT_GT(PalePixels(editor, box[0], box[1], box[2], box[3]), 20) << "y " << box[1];
        EXPECT_EQ(PalePixels(keyboard, box[0], box[1], box[2], box[3]), 0) << "y " << box[1];
    }
}
