#pragma once

#include <cstdint>
#include <vector>

namespace videogen
{
// Blocks across the top of every picture carry the frame number (counted from 0) in binary, lowest bit at the left:
// white for 1, black for 0.
constexpr int kNumberBits = 16;
constexpr int kNumberBlockHeight = 40;

struct Look
{
    uint8_t red = 40, green = 70, blue = 150;
};

// One planar 4:2:0 picture of frame (from 0) of count: a gradient in the look's colour, a bar that sweeps across
// with time, and the number blocks.
void DrawPicture(const Look& look, int width, int height, int frame, int count, std::vector<uint8_t>& yuv);
}
