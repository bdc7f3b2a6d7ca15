// The processor's upscale of the set's picture against bilinear sampling worked out exactly: texel centres, edges
// clamped, the top row at the top, each channel apart, and nothing written beyond the target's rows.
#include "host/gfx/FrameUpscaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using host::gfx::FrameUpscaler;

namespace
{

struct Sizes
{
    uint32_t sourceWidth, sourceHeight, targetWidth, targetHeight;
};

// Every channel of every pixel differs, so a swapped channel, row or column shows.
std::vector<uint32_t> Picture(uint32_t width, uint32_t height)
{
    std::vector<uint32_t> pixels;
    for (uint32_t y = 0; y < height; ++y)
    {
        for (uint32_t x = 0; x < width; ++x)
        {
            const uint32_t blue = 20 + 60 * x, green = 30 + 70 * y, red = 250 - 40 * x - 30 * y, alpha = 255 - 9 * x;
            pixels.push_back(blue | green << 8 | red << 16 | alpha << 24);
        }
    }
    return pixels;
}

// What OpenGL's linear filter gives at a target pixel, before rounding to a level.
double Exact(const std::vector<uint32_t>& picture, const Sizes& sizes, uint32_t x, uint32_t y, int channel)
{
    auto texel = [&](int column, int row) {
        column = std::clamp(column, 0, static_cast<int>(sizes.sourceWidth) - 1);
        row = std::clamp(row, 0, static_cast<int>(sizes.sourceHeight) - 1);
        return static_cast<double>((picture[row * sizes.sourceWidth + column] >> (8 * channel)) & 0xFF);
    };
    const double u = (x + 0.5) * sizes.sourceWidth / sizes.targetWidth - 0.5;
    const double v = (y + 0.5) * sizes.sourceHeight / sizes.targetHeight - 0.5;
    const int left = static_cast<int>(std::floor(u)), top = static_cast<int>(std::floor(v));
    const double across = u - left, down = v - top;
    const double upper = texel(left, top) * (1 - across) + texel(left + 1, top) * across;
    const double lower = texel(left, top + 1) * (1 - across) + texel(left + 1, top + 1) * across;
    return upper * (1 - down) + lower * down;
}

TEST(FrameUpscalerTest, BlendsAsALinearTextureWithinALevel)
{
    const Sizes cases[] = {
        {4, 3, 4, 3}, // one to one: the picture itself
        {4, 3, 8, 6}, // twice: weights of a quarter and three quarters
        {4, 3, 6, 5}, // the set's 1.5 across and an uneven ratio down
        {3, 2, 7, 5}, // an odd width, ending on half a step
        {5, 4, 3, 2}, // smaller
    };
    const uint32_t guard = 3;
    for (const Sizes& sizes : cases)
    {
        SCOPED_TRACE(testing::Message() << sizes.sourceWidth << "x" << sizes.sourceHeight << " to " << sizes.targetWidth
                                        << "x" << sizes.targetHeight);
        const std::vector<uint32_t> picture = Picture(sizes.sourceWidth, sizes.sourceHeight);
        // Rows with room after them that must keep what they hold, as a window's bars do.
        const size_t pitch = (sizes.targetWidth + guard) * 4;
        std::vector<uint8_t> target(pitch * sizes.targetHeight, 0xAB);
        FrameUpscaler upscaler;
        // Twice: the second frame reuses the weights worked out for the first.
        for (int frame = 0; frame < 2; ++frame)
            upscaler.Upscale(picture.data(), sizes.sourceWidth, sizes.sourceHeight, target.data(), pitch,
                             sizes.targetWidth, sizes.targetHeight);
        for (uint32_t y = 0; y < sizes.targetHeight; ++y)
        {
            for (uint32_t x = 0; x < sizes.targetWidth; ++x)
            {
                for (int channel = 0; channel < 4; ++channel)
                {
                    const double exact = Exact(picture, sizes, x, y, channel);
                    ASSERT_NEAR(target[y * pitch + x * 4 + channel], exact, 1.0)
                        << "at " << x << "," << y << " channel " << channel;
                }
            }
            for (size_t at = sizes.targetWidth * 4; at < pitch; ++at)
                ASSERT_EQ(target[y * pitch + at], 0xAB) << "written past row " << y;
        }
    }
}

TEST(FrameUpscalerTest, TheCornersShowTheCornerTexelsAndTheTopRowStaysOnTop)
{
    // A doubled picture's outer pixels fall a quarter texel beyond the centres, where the edge is clamped.
    const std::vector<uint32_t> picture = {0x00000010u, 0x00000020u, 0x000000E0u, 0x000000F0u};
    std::vector<uint8_t> target(4 * 4 * 4);
    FrameUpscaler upscaler;
    upscaler.Upscale(picture.data(), 2, 2, target.data(), 16, 4, 4);
    EXPECT_EQ(target[0], 0x10);
    EXPECT_EQ(target[3 * 4], 0x20);
    EXPECT_EQ(target[3 * 16], 0xE0);
    EXPECT_EQ(target[3 * 16 + 3 * 4], 0xF0);
    // Between them a quarter of the way: 0x10 and 0x20 blended 3 to 1.
    EXPECT_EQ(target[4], 0x14);
}

} // namespace
