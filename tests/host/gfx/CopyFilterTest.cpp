// The copy-out's flicker filter on the processor against the filter worked out exactly: 12, 40 and 12 parts in 64
// of the rows above, at and below, the edge rows standing in for the rows they lack, each channel apart, rounded to
// the nearest level; and the set's gamma applied by its table to the colours alone.
#include "host/gfx/CopyFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace host::gfx;

namespace
{

uint32_t ChannelOf(uint32_t pixel, int channel) { return (pixel >> (8 * channel)) & 0xFF; }

// Every channel of every pixel differs from its neighbours, with sharp steps between rows where the filter has
// most to do; full alpha, as the picture is read back.
std::vector<uint32_t> SteppedRows(uint32_t width, uint32_t height)
{
    std::vector<uint32_t> pixels;
    for (uint32_t y = 0; y < height; ++y)
    {
        for (uint32_t x = 0; x < width; ++x)
        {
            const uint32_t blue = (y % 2 ? 255 : 0) ^ (7 * x), green = (37 * y + 11 * x) % 256,
                           red = (y * y * 29 + x * 3) % 256;
            pixels.push_back(blue | green << 8 | red << 16 | 0xFF000000u);
        }
    }
    return pixels;
}

} // namespace

TEST(CopyFilterTest, EachChannelIsTheNearestLevelToTheWeightedRowsAboveAtAndBelow)
{
    // A width of whole steps and ones that end on part of a step; a picture of one row and of two.
    for (uint32_t width : {4u, 7u, 640u})
    {
        for (uint32_t height : {1u, 2u, 9u})
        {
            SCOPED_TRACE(testing::Message() << width << " x " << height);
            const std::vector<uint32_t> picture = SteppedRows(width, height);
            std::vector<uint32_t> copied(picture.size(), 0x12345678u);
            FilterCopiedRows(picture.data(), width, height, copied.data());
            for (uint32_t y = 0; y < height; ++y)
            {
                const uint32_t above = y > 0 ? y - 1 : 0, below = std::min(y + 1, height - 1);
                for (uint32_t x = 0; x < width; ++x)
                {
                    for (int channel = 0; channel < 4; ++channel)
                    {
                        const double exact = (12.0 * ChannelOf(picture[above * width + x], channel) +
                                              40.0 * ChannelOf(picture[y * width + x], channel) +
                                              12.0 * ChannelOf(picture[below * width + x], channel)) /
                                             64.0;
                        ASSERT_EQ(ChannelOf(copied[y * width + x], channel), std::floor(exact + 0.5))
                            << "row " << y << ", column " << x << ", channel " << channel;
                    }
                }
            }
        }
    }
}

TEST(CopyFilterTest, TheSetsGammaLiftsTheColoursByItsTableAndKeepsAlpha)
{
    const ShownLevels levels(1.1f);
    for (int level = 0; level < 256; ++level)
        ASSERT_EQ(levels.level[level], std::lround(255.0 * std::pow(level / 255.0, 1.0 / 1.1))) << level;
    const ShownLevels same(1.0f);
    for (int level = 0; level < 256; ++level)
        ASSERT_EQ(same.level[level], level);

    const std::vector<uint32_t> frame = {0xFF010203u, 0x80FF6400u, 0x00112233u};
    std::vector<uint32_t> shown(frame.size());
    ShowThroughLevels(frame.data(), static_cast<uint32_t>(frame.size()), levels, shown.data());
    for (size_t i = 0; i < frame.size(); ++i)
    {
        EXPECT_EQ(ChannelOf(shown[i], 3), ChannelOf(frame[i], 3));
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_EQ(ChannelOf(shown[i], channel), levels.level[ChannelOf(frame[i], channel)]) << i << " " << channel;
    }
}
