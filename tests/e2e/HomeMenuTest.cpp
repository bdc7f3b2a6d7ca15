// HOME pressed on the title opens the HOME menu over it, drawn after everything else, with the connected remote's
// battery.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <string>

TEST(HomeMenuTest, HomeOnTheTitleOpensTheMenuOverIt)
{
    const std::string dir = ScratchDir("homemenu");
    // The script presses HOME 2 s after the title is entered.
    const RunResult run =
        RunProgram("trillo_debug -skipSplash -jumpToScreen TitleScreen -autoPlay autotest/homemenu.lua",
                   "TRILLO_EXIT_AFTER=300 TRILLO_CAPTURE=200 TRILLO_HOST_DIR=" + dir + " TRILLO_NAND=" + dir + "/nand");
    EXPECT_EQ(run.status, 0) << run.output;
    const Picture picture = ReadPicture(dir + "/frame_00200.png");
    ASSERT_GT(picture.width, 0) << "frame 200 was written";

    struct Probe
    {
        const char* what;
        float x, y; // the menu's units: 832 wide on a 16:9 set, 480 high, centred, y down
        int r, g, b;
    };
    const Probe kProbes[] = {
        {"title band", -380, -220, 0x10, 0x14, 0x31},
        {"system menu choice", -130, 10, 0x1c, 0x2f, 0x6b},
        {"first remote's battery", -321, 200, 0xff, 0xff, 0xff},
        {"no battery for a missing remote", -113, 200, 0x10, 0x14, 0x31},
    };
    for (const Probe& p : kProbes)
    {
        const int x = static_cast<int>((p.x + 416.0f) * picture.width / 832.0f);
        const int y = static_cast<int>((p.y + 240.0f) * picture.height / 480.0f);
        const unsigned char* seen = &picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3];
        EXPECT_NEAR(seen[0], p.r, 16) << p.what;
        EXPECT_NEAR(seen[1], p.g, 16) << p.what;
        EXPECT_NEAR(seen[2], p.b, 16) << p.what;
    }
}
