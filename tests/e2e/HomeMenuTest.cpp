// HOME pressed on the title opens the HOME menu over it, drawn after everything else, with the connected remote's
// battery.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <string>

namespace
{
// A place in the menu's own units (832 wide on a 16:9 set, 480 high, centred, y down) on the 1707 x 960 screen.
Probe MenuProbe(const char* what, float x, float y, int r, int g, int b)
{
    return {what, (x + 416.0f) * 1707.0f / 832.0f, (y + 240.0f) * 2.0f, r, g, b};
}
}

TEST(HomeMenuTest, HomeOnTheTitleOpensTheMenuOverIt)
{
    const std::string dir = std::string(TRILLO_BINARY_DIR) + "/test-scratch/homemenu-" + std::to_string(getpid());
    ASSERT_EQ(std::system(("mkdir -p " + dir).c_str()), 0);
    // The script presses HOME 2 s after the title is entered.
    const RunResult run =
        RunProgram("trillo_debug -skipSplash -jumpToScreen TitleScreen -autoPlay autotest/homemenu.lua",
                   "TRILLO_EXIT_AFTER=600 TRILLO_CAPTURE=200 TRILLO_HOST_DIR=" + dir + " TRILLO_NAND=" + dir + "/nand");
    EXPECT_EQ(run.status, 0) << run.output;
    const Picture picture = ReadPicture(dir + "/frame_00200.png");
    ASSERT_GT(picture.width, 0) << "frame 200 was written";

    ExpectColours(picture,
                  {MenuProbe("title band", -380, -220, 0x10, 0x14, 0x31),
                   MenuProbe("system menu choice", -130, 10, 0x1c, 0x2f, 0x6b),
                   MenuProbe("first remote's battery", -321, 200, 0xff, 0xff, 0xff),
                   MenuProbe("no battery for a missing remote", -113, 200, 0x10, 0x14, 0x31)},
                  16);
}
