// The quit question of the song summary shows the message box over the page: the panel, its text and the two
// answers with the affirmative one highlighted.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
struct Picture
{
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

Picture ReadPicture(const std::string& png)
{
    const std::string ppm = png + ".ppm";
    Picture picture;
    if (std::system(("ffmpeg -loglevel error -y -i " + png + " -f image2 -vcodec ppm " + ppm).c_str()) != 0)
        return picture;
    std::ifstream in(ppm, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    in >> magic >> picture.width >> picture.height >> maxValue;
    in.get();
    picture.rgb.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (magic != "P6" || picture.rgb.size() < static_cast<size_t>(picture.width * picture.height * 3))
        picture.width = 0;
    return picture;
}
}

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

    struct Probe
    {
        const char* what;
        float x, y; // virtual screen
        int r, g, b;
    };
    const Probe kProbes[] = {
        {"panel", 500, 400, 0x1c, 0x2f, 0x6b},
        {"panel rim", 473, 450, 0x8f, 0xa8, 0xe8},
        {"Yes, highlighted", 620, 686, 0x8d, 0x85, 0x7e},
        {"No", 620, 811, 0x2d, 0x4a, 0x9a},
    };
    for (const Probe& p : kProbes)
    {
        const int x = static_cast<int>(p.x * picture.width / 1707.0f);
        const int y = static_cast<int>(p.y * picture.height / 960.0f);
        const unsigned char* seen = &picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3];
        EXPECT_NEAR(seen[0], p.r, 24) << p.what;
        EXPECT_NEAR(seen[1], p.g, 24) << p.what;
        EXPECT_NEAR(seen[2], p.b, 24) << p.what;
    }
}
