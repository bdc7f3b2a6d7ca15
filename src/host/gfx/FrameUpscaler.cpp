/*
 * Scales a picture in fixed point, first along the rows and then down the columns. Upscale works
 * out the taps again only when a size changes; for each target row it asks WideRow for the two
 * source rows around it, and BlendDownColumns mixes them into the target. WideRow remembers one
 * even and one odd row, so when a picture is enlarged each source row is widened at most once a
 * frame. The tables and rows live in the object between calls, so two threads must not share one
 * at the same time.
 */
#include "host/gfx/FrameUpscaler.h"

#include <cstring>

namespace host
{
namespace gfx
{

namespace
{

// Two pixels a step, in one 128-bit vector of their channels at 16 bits each (or 8 bits each, as stored).
typedef uint16_t Channels __attribute__((vector_size(16)));
typedef uint8_t PixelPair __attribute__((vector_size(8)));
const size_t kStep = 2;

// A weighted mean of two channels of 8 bits, rounded to 8 bits again.
inline Channels Blend(Channels first, Channels second, Channels secondWeight)
{
    // The largest sum, 255 * 256 + 128 = 65408, still fits an unsigned 16-bit channel. Levels 100
    // and 200 with a second weight of 64 give 32128 >> 8 = 125.
    return (first * (256 - secondWeight) + second * secondWeight + 128) >> 8;
}

void BlendAlongRow(const uint64_t* spread, const uint32_t* firsts, const uint32_t* seconds, const uint16_t* weights,
                   size_t steps, uint16_t* out)
{
    for (size_t step = 0; step < steps; ++step)
    {
        uint64_t first[kStep], second[kStep];
        for (size_t i = 0; i < kStep; ++i)
        {
            // Neighbouring output pixels may take their taps from unrelated places in the row, so
            // they are fetched one by one; each 64-bit value is a whole pixel.
            first[i] = spread[firsts[step * kStep + i]];
            second[i] = spread[seconds[step * kStep + i]];
        }
        Channels a, b, weight;
        std::memcpy(&a, first, sizeof(a));
        std::memcpy(&b, second, sizeof(b));
        std::memcpy(&weight, weights + step * kStep * 4, sizeof(weight));
        const Channels blended = Blend(a, b, weight);
        std::memcpy(out + step * kStep * 4, &blended, sizeof(blended));
    }
}

void BlendDownColumns(const uint16_t* upper, const uint16_t* lower, uint16_t lowerWeight, uint32_t width, uint8_t* out)
{
    const size_t steps = (width + kStep - 1) / kStep;
    // Subtracting a zero vector spreads the single weight over all eight channels.
    const Channels weight = lowerWeight - Channels{};
    for (size_t step = 0; step < steps; ++step)
    {
        Channels above, below;
        // Reads a whole step even at the end of an odd width, which works because the wide rows
        // are padded to whole steps. The target has no such padding, so the write below is cut to
        // the pixels left.
        std::memcpy(&above, upper + step * kStep * 4, sizeof(above));
        std::memcpy(&below, lower + step * kStep * 4, sizeof(below));
        const PixelPair blended = __builtin_convertvector(Blend(above, below, weight), PixelPair);
        // A width that is not a whole number of steps ends on part of one.
        const size_t pixels = step + 1 < steps || width % kStep == 0 ? kStep : width % kStep;
        std::memcpy(out + step * kStep * 4, &blended, pixels * 4);
    }
}

} // namespace

void FrameUpscaler::WorkOutTaps(uint32_t sourceSize, uint32_t targetSize, std::vector<Taps>& taps)
{
    taps.resize(targetSize);
    const int64_t last = static_cast<int64_t>(sourceSize) - 1;
    for (uint32_t i = 0; i < targetSize; ++i)
    {
        // The target pixel's centre in source texels, whose centres sit at half a texel, to 1/256 of a texel.
        const int64_t at = (static_cast<int64_t>(2 * i + 1) * sourceSize * 128 + targetSize / 2) / targetSize - 128;
        // Division rounds towards zero, so a negative position needs its own form to round down.
        // Going from 2 texels to 4 pixels, pixel 0 gives at = -64, below = -1 and a fraction of
        // 192; pixel 1 gives at = 64, below = 0 and a fraction of 64, a quarter of the way to
        // texel 1.
        const int64_t below = at >= 0 ? at / 256 : -((-at + 255) / 256);
        const uint32_t fraction = static_cast<uint32_t>(at - below * 256);
        // Beyond an edge both taps land on the same texel, so the weight no longer matters: pixel
        // 0 above blends texel 0 with itself.
        const int64_t first = below < 0 ? 0 : below > last ? last : below;
        const int64_t second = below + 1 > last ? last : below + 1 < 0 ? 0 : below + 1;
        taps[i] = {static_cast<uint32_t>(first), static_cast<uint32_t>(second), fraction};
    }
}

void FrameUpscaler::WorkOutColumns(uint32_t sourceWidth, uint32_t targetWidth)
{
    std::vector<Taps> columns;
    WorkOutTaps(sourceWidth, targetWidth, columns);
    // Whole steps, the last one filled out with the last column again.
    const size_t steps = (targetWidth + kStep - 1) / kStep;
    // Filled with the last column first and then overwritten from the front: 5 columns make 6
    // entries, the sixth repeating the fifth. columns.back() needs a target width of at least 1.
    m_columnFirsts.assign(steps * kStep, columns.back().first);
    m_columnSeconds.assign(steps * kStep, columns.back().second);
    m_columnWeights.assign(steps * kStep * 4, static_cast<uint16_t>(columns.back().weight));
    for (size_t x = 0; x < columns.size(); ++x)
    {
        m_columnFirsts[x] = columns[x].first;
        m_columnSeconds[x] = columns[x].second;
        for (size_t channel = 0; channel < 4; ++channel)
            m_columnWeights[x * 4 + channel] = static_cast<uint16_t>(columns[x].weight);
    }
    m_spreadRow.resize(sourceWidth);
    m_wideRows[0].assign(steps * kStep * 4, 0);
    m_wideRows[1].assign(steps * kStep * 4, 0);
}

const uint16_t* FrameUpscaler::WideRow(const uint32_t* source, uint32_t sourceWidth, uint32_t row)
{
    // Rows n and n + 1 differ in their lowest bit and so use different slots. Fetching the lower
    // row therefore leaves the upper row's pointer and contents intact, which Upscale relies on.
    const uint32_t slot = row & 1u;
    std::vector<uint16_t>& wide = m_wideRows[slot];
    if (m_wideRowReady[slot] && m_wideRowSource[slot] == row)
        return wide.data();
    const uint32_t* pixels = source + static_cast<size_t>(row) * sourceWidth;
    // Each channel spread to 16 bits, so one multiply weighs a pixel's four.
    for (uint32_t x = 0; x + 1 < sourceWidth; x += 2)
    {
        PixelPair pair;
        std::memcpy(&pair, pixels + x, sizeof(pair));
        const Channels spread = __builtin_convertvector(pair, Channels);
        std::memcpy(&m_spreadRow[x], &spread, sizeof(spread));
    }
    // The last pixel of an odd row is spread by hand, since loading a pair would read past the
    // row. 0xAABBCCDD becomes 0x00AA00BB00CC00DD, the layout the vector conversion gives on a
    // little-endian processor.
    if (sourceWidth % 2 != 0)
    {
        const uint64_t last = pixels[sourceWidth - 1];
        m_spreadRow[sourceWidth - 1] =
            (last & 0xFFu) | ((last & 0xFF00u) << 8) | ((last & 0xFF0000u) << 16) | ((last & 0xFF000000u) << 24);
    }
    BlendAlongRow(m_spreadRow.data(), m_columnFirsts.data(), m_columnSeconds.data(), m_columnWeights.data(),
                  m_columnFirsts.size() / kStep, wide.data());
    m_wideRowSource[slot] = row;
    m_wideRowReady[slot] = true;
    return wide.data();
}

void FrameUpscaler::Upscale(const uint32_t* source, uint32_t sourceWidth, uint32_t sourceHeight, uint8_t* target,
                            size_t targetPitch, uint32_t targetWidth, uint32_t targetHeight)
{
    // Compared before the new sizes are stored. The members start at 0, so the first call with
    // real sizes fills the tables.
    if (sourceWidth != m_sourceWidth || targetWidth != m_targetWidth)
        WorkOutColumns(sourceWidth, targetWidth);
    if (sourceHeight != m_sourceHeight || targetHeight != m_targetHeight)
        WorkOutTaps(sourceHeight, targetHeight, m_rows);
    m_sourceWidth = sourceWidth;
    m_sourceHeight = sourceHeight;
    m_targetWidth = targetWidth;
    m_targetHeight = targetHeight;
    // Each frame brings new pixels.
    m_wideRowReady[0] = m_wideRowReady[1] = false;
    for (uint32_t y = 0; y < targetHeight; ++y)
    {
        const Taps& taps = m_rows[y];
        const uint16_t* upper = WideRow(source, sourceWidth, taps.first);
        const uint16_t* lower = WideRow(source, sourceWidth, taps.second);
        // targetPitch counts bytes and may be wider than the row, while source rows follow each
        // other without a gap.
        BlendDownColumns(upper, lower, static_cast<uint16_t>(taps.weight), targetWidth, target + y * targetPitch);
    }
}

} // namespace gfx
} // namespace host
