// The profile screens and the award collection in the whole debug program: a profile renamed by text typed on the
// PC's keyboard and given another avatar is saved, as the profile inspector reads it back, and the main menu's
// achievements open the award collection; the open keyboard hides the frame's title and prompts.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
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
