// A headless run writes the frames TRILLO_CAPTURE names as PNG files in TRILLO_HOST_DIR.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace
{
struct PngSize
{
    bool ok;
    uint32_t width, height;
};

// Reads just the first 24 bytes: the 8-byte signature, then the IHDR chunk's length and type, then
// width at offset 16 and height at 20. A missing, shorter or non-PNG file gives ok false with zero
// sizes.
PngSize ReadPngSize(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<unsigned char> head(24);
    if (!file.read(reinterpret_cast<char*>(head.data()), 24))
        return {false, 0, 0};
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(signature, signature + 8, head.begin()))
        return {false, 0, 0};
    // PNG stores integers high byte first: 00 00 02 80 becomes 2 * 256 + 128 = 640.
    auto be32 = [&](int at) {
        return static_cast<uint32_t>(head[at]) << 24 | static_cast<uint32_t>(head[at + 1]) << 16 |
               static_cast<uint32_t>(head[at + 2]) << 8 | head[at + 3];
    };
    return {true, be32(16), be32(20)};
}
}

TEST(CaptureTest, NamedFramesAreWrittenAsPng)
{
    // The process id keeps runs apart, so a picture left by another run is not taken for this
    // one's.
    const std::string dir = std::string(TRILLO_BINARY_DIR) + "/test-scratch/capture-" + std::to_string(getpid());
    ASSERT_EQ(std::system(("mkdir -p " + dir).c_str()), 0);
    RunResult run = RunProgram("trillo_europe", "TRILLO_EXIT_AFTER=30 TRILLO_CAPTURE=10,20 TRILLO_HOST_DIR=" + dir);
    ASSERT_EQ(run.status, 0) << run.output;

    for (const char* frame : {"/frame_00010.png", "/frame_00020.png"})
    {
        const PngSize size = ReadPngSize(dir + frame);
        ASSERT_TRUE(size.ok) << frame;
        EXPECT_EQ(size.width, 640u) << frame;
        EXPECT_EQ(size.height, 528u) << frame << ": a PAL program's picture";
    }
    // Frame 15 lies between the two named ones and was not asked for, so no readable picture of it
    // may exist.
    EXPECT_FALSE(ReadPngSize(dir + "/frame_00015.png").ok);
}
