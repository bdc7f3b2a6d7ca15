// The quit question of the song summary shows the message box over the page: the panel, its text and the two
// answers with the affirmative one highlighted.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <string>

TEST(MessageBoxTest, TheQuitQuestionShowsOverTheSongSummary)
{
    const std::string dir = std::string(TRILLO_BINARY_DIR) + "/test-scratch/messagebox-" + std::to_string(getpid());
    ASSERT_EQ(std::system(("mkdir -p " + dir).c_str()), 0);
    // The script presses One 2 s after the page is entered; the question then waits for an answer.
    const RunResult run =
        RunProgram("trillo_debug -skipSplash -jumpToScreen SongSummary -autoPlay autotest/quitquestion.lua",
                   "TRILLO_EXIT_AFTER=400 TRILLO_CAPTURE=220 TRILLO_HOST_DIR=" + dir + " TRILLO_NAND=" + dir + "/nand");
    ASSERT_EQ(run.status, 0) << run.output;
    const Picture picture = ReadPicture(dir + "/frame_00220.png");
    ASSERT_GT(picture.width, 0) << "frame 220 was written";

    ExpectColours(picture,
                  {{"panel", 500, 400, 0x1c, 0x2f, 0x6b},
                   {"panel rim", 480, 450, 0x8f, 0xa8, 0xe8},
                   {"Yes, highlighted", 620, 686, 0x66, 0x6f, 0x82},
                   {"No", 620, 811, 0x2d, 0x4a, 0x9a}},
                  24);
}
