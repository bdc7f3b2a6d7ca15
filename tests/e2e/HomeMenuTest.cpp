// HOME pressed on the title opens the HOME menu over it, drawn after everything else, with the connected remote's
// battery.
#include "ProgramRun.h"

#include <gtest/gtest.h>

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
    // The script presses HOME 2 s after the title is entered.
    const CapturedRun captured =
        RunDebugCapturing("homemenu", "-jumpToScreen TitleScreen -autoPlay autotest/homemenu.lua", 600, 200);
    EXPECT_EQ(captured.run.status, 0) << captured.run.output;
    const Picture& picture = captured.picture;
    ASSERT_GT(picture.width, 0) << "frame 200 was written";

    ExpectColours(picture,
                  {MenuProbe("title band", -380, -220, 0x10, 0x14, 0x31),
                   MenuProbe("system menu choice", -130, 10, 0x1c, 0x2f, 0x6b),
                   MenuProbe("first remote's battery", -321, 200, 0xff, 0xff, 0xff),
                   MenuProbe("no battery for a missing remote", -113, 200, 0x10, 0x14, 0x31)},
                  16);
}
