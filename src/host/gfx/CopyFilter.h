#pragma once

#include <cstdint>

namespace host
{
namespace gfx
{

// The copy-out's vertical flicker filter, on the processor: each channel of a pixel becomes 12, 40 and 12 parts in
// 64 of the pixels above, at and below it (an edge row stands in for the row it lacks), rounded to the nearest
// level. Pixels are 32-bit, rows from the top; every byte is filtered alike, so a full alpha stays full.
void FilterCopiedRows(const uint32_t* picture, uint32_t width, uint32_t height, uint32_t* copied);

// What each of a channel's 256 levels shows at through the video output's gamma.
struct ShownLevels
{
    explicit ShownLevels(float gamma);
    uint8_t level[256];
};

// The frame buffer as the set shows it: blue, green and red through the levels, alpha kept.
void ShowThroughLevels(const uint32_t* frame, uint32_t pixels, const ShownLevels& levels, uint32_t* shown);

} // namespace gfx
} // namespace host
