// The quit question of the song summary shows the message box over the page: the panel, its text and the two
// answers with the affirmative one highlighted.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <string>

TEST(MessageBoxTest, TheQuitQuestionShowsOverTheSongSummary)
{
    // The script presses One 2 s after the page is entered; the question then waits for an answer.
    const CapturedRun captured =
        RunDebugCapturing("messagebox", "-jumpToScreen SongSummary -autoPlay autotest/quitquestion.lua", 400, 220);
    ASSERT_EQ(captured.run.status, 0) << captured.run.output;
    const Picture& picture = captured.picture;
    ASSERT_GT(picture.width, 0) << "frame 220 was written";

    ExpectColours(picture,
                  {{"panel", 500, 400, 0x1c, 0x2f, 0x6b},
                   {"panel rim", 480, 450, 0x8f, 0xa8, 0xe8},
                   {"Yes, highlighted", 620, 686, 0x66, 0x6f, 0x82},
                   {"No", 620, 811, 0x2d, 0x4a, 0x9a}},
                  24);
}
