// The debug program's -jumpToScreen: the named screen is entered in place of the boot road and shows over the
// background video; a name no screen has is refused in the log and the program runs on.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
std::string JumpRun(const std::string& screen, const std::string& dir)
{
    // The power button counts retraces, the capture counts pictures: waits for the disc take retraces without a
    // picture, more of them on a busy machine, so the run lasts well past the picture asked for.
    const RunResult run =
        RunProgram("trillo_debug -skipSplash -jumpToScreen " + screen,
                   "TRILLO_EXIT_AFTER=400 TRILLO_CAPTURE=150 TRILLO_HOST_DIR=" + dir + " TRILLO_NAND=" + dir + "/nand");
    EXPECT_EQ(run.status, 0) << run.output;
    return run.output;
}

std::string ScratchDir(const char* name)
{
    const std::string dir = std::string(TRILLO_BINARY_DIR) + "/test-scratch/" + name + "-" + std::to_string(getpid());
    EXPECT_EQ(std::system(("mkdir -p " + dir).c_str()), 0);
    return dir;
}
}

TEST(JumpToScreenTest, TheNamedScreenShowsOverTheBackgroundVideo)
{
    const std::string dir = ScratchDir("jump");
    const std::string output = JumpRun("OptionsMenu", dir);
    EXPECT_EQ(output.find("-jumpToScreen: no screen"), std::string::npos) << output;
    const Picture picture = ReadPicture(dir + "/frame_00150.png");
    ASSERT_GT(picture.width, 0) << "frame 150 was written";

    ExpectColours(picture,
                  {
                      {"options panel", 300, 330, 0x18, 0x30, 0x6b},
                      {"Theme button, selected and lit", 200, 440, 0xee, 0x8d, 0x21},
                      {"background video, dimmed behind the menus", 20, 780, 0x23, 0x2e, 0x3a},
                  },
                  16);
}

TEST(JumpToScreenTest, ANameNoScreenHasIsRefusedAndTheProgramRunsOn)
{
    const std::string dir = ScratchDir("jump-unknown");
    const std::string output = JumpRun("optionsmenu", dir);
    EXPECT_NE(output.find("-jumpToScreen: no screen is registered as \"optionsmenu\""), std::string::npos) << output;
    std::ifstream capture(dir + "/frame_00150.png");
    EXPECT_TRUE(capture.good()) << "the program kept running";
}
