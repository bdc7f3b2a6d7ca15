// HOME pressed on the title opens the HOME menu over it, drawn after everything else, with the connected remote's
// battery.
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

// The capture decoded by FFmpeg's command-line tool into a binary PPM.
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
