/*
 * Does two steps of the video output on pixels in memory: a filter over three neighbouring rows
 * and a look-up of each colour level in a 256-entry table. FilterRow works on sixteen bytes at a
 * time and leaves the rest of the row to FilterChannel; the two have to use the same weights and
 * rounding, or the right end of a row would differ from the rest.
 */
#include "host/gfx/CopyFilter.h"

#include <cmath>
#include <cstring>

namespace host
{
namespace gfx
{

namespace
{

// Sixteen channels a step, widened to 16 bits for the weighted sum.
typedef uint8_t Bytes __attribute__((vector_size(16)));
typedef uint16_t Wide __attribute__((vector_size(32)));
const uint32_t kStep = sizeof(Bytes);

// 12, 40 and 12 in 64 are 3, 10 and 3 in 16; the half added first rounds to the nearest level.
inline uint8_t FilterChannel(uint32_t above, uint32_t here, uint32_t below)
{
    return static_cast<uint8_t>((3 * above + 10 * here + 3 * below + 8) >> 4);
}

void FilterRow(const uint8_t* above, const uint8_t* here, const uint8_t* below, uint32_t bytes, uint8_t* out)
{
    uint32_t at = 0;
    for (; at + kStep <= bytes; at += kStep)
    {
        Bytes a, h, b;
        // Copied with memcpy because rows need not start on a 16-byte boundary.
        std::memcpy(&a, above + at, kStep);
        std::memcpy(&h, here + at, kStep);
        std::memcpy(&b, below + at, kStep);
        // The largest sum, 16 * 255 + 8 = 4088, fits 16 bits. A 255 between two zeros gives 2558,
        // and 2558 >> 4 is 159.
        const Wide sum = __builtin_convertvector(a, Wide) * 3 + __builtin_convertvector(h, Wide) * 10 +
                         __builtin_convertvector(b, Wide) * 3 + 8;
        const Bytes filtered = __builtin_convertvector(sum >> 4, Bytes);
        std::memcpy(out + at, &filtered, kStep);
    }
    for (; at < bytes; ++at)
        out[at] = FilterChannel(above[at], here[at], below[at]);
}

} // namespace

void FilterCopiedRows(const uint32_t* picture, uint32_t width, uint32_t height, uint32_t* copied)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(picture);
    auto* out = reinterpret_cast<uint8_t*>(copied);
    const size_t pitch = static_cast<size_t>(width) * 4;
    for (uint32_t y = 0; y < height; ++y)
    {
        // The neighbours are read from the unfiltered picture, so copied must be a separate
        // buffer. With a height of 1 all three rows are the same one and the pixels come out
        // unchanged.
        const uint32_t above = y > 0 ? y - 1 : 0;
        const uint32_t below = y + 1 < height ? y + 1 : height - 1;
        FilterRow(bytes + above * pitch, bytes + y * pitch, bytes + below * pitch, static_cast<uint32_t>(pitch),
                  out + y * pitch);
    }
}

ShownLevels::ShownLevels(float gamma)
{
    // A gamma of 1.0 maps each level to itself; 1.1 lifts 128 to 136 and leaves 0 and 255 where
    // they are.
    for (int i = 0; i < 256; ++i)
        level[i] = static_cast<uint8_t>(std::round(255.0f * std::pow(i / 255.0f, 1.0f / gamma)));
}

void ShowThroughLevels(const uint32_t* frame, uint32_t pixels, const ShownLevels& levels, uint32_t* shown)
{
    const uint8_t* table = levels.level;
    // Each pixel depends on itself alone, so frame and shown may be the same buffer.
    for (uint32_t i = 0; i < pixels; ++i)
    {
        const uint32_t p = frame[i];
        shown[i] = (p & 0xFF000000u) | static_cast<uint32_t>(table[(p >> 16) & 0xFF]) << 16 |
                   static_cast<uint32_t>(table[(p >> 8) & 0xFF]) << 8 | table[p & 0xFF];
    }
}

} // namespace gfx
} // namespace host
