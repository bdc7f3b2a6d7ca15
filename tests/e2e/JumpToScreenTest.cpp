// The debug program's -jumpToScreen: the named screen is entered in place of the boot road and shows over the
// background video; a name no screen has is refused in the log and the program runs on.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The power button counts retraces, the capture counts pictures: waits for the disc take retraces without a picture,
// more of them on a busy machine, so the run lasts well past the picture asked for.
CapturedRun JumpRun(const char* name, const std::string& screen)
{
    CapturedRun captured = RunDebugCapturing(name, "-jumpToScreen " + screen, 400, 150);
    EXPECT_EQ(captured.run.status, 0) << captured.run.output;
    return captured;
}
}

TEST(JumpToScreenTest, TheNamedScreenShowsOverTheBackgroundVideo)
{
    const CapturedRun captured = JumpRun("jump", "OptionsMenu");
    EXPECT_EQ(captured.run.output.find("-jumpToScreen: no screen"), std::string::npos) << captured.run.output;
    const Picture& picture = captured.picture;
    ASSERT_GT(picture.width, 0) << "frame 150 was written";

    ExpectColours(picture,
                  {
                      {"options panel", 300, 330, 0x18, 0x30, 0x6b},
                      {"Theme button, selected and lit", 330, 440, 0xee, 0x8d, 0x21},
                      {"background video, dimmed behind the menus", 20, 780, 0x23, 0x2e, 0x3a},
                  },
                  16);
}

TEST(JumpToScreenTest, ANameNoScreenHasIsRefusedAndTheProgramRunsOn)
{
    const CapturedRun captured = JumpRun("jump-unknown", "optionsmenu");
    const std::string& output = captured.run.output;
    EXPECT_NE(output.find("-jumpToScreen: no screen is registered as \"optionsmenu\""), std::string::npos) << output;
    EXPECT_GT(captured.picture.width, 0) << "the program kept running";
}
