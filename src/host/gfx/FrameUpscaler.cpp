#include "host/gfx/FrameUpscaler.h"

#include <cmath>
#include <cstring>

namespace host
{
namespace gfx
{

namespace
{

// A pixel's four channels spread to 16 bits each, so both weights of a blend multiply them all at once.
inline uint64_t Spread(uint32_t pixel)
{
    const uint64_t wide = pixel;
    return (wide & 0xFFu) | ((wide & 0xFF00u) << 8) | ((wide & 0xFF0000u) << 16) | ((wide & 0xFF000000u) << 24);
}

// Eight channels (two pixels) at a time down the columns.
typedef uint16_t Channels __attribute__((vector_size(16)));
typedef uint8_t ChannelBytes __attribute__((vector_size(8)));

} // namespace

void FrameUpscaler::WorkOutTaps(uint32_t sourceSize, uint32_t targetSize, std::vector<Taps>& taps)
{
    taps.resize(targetSize);
    const int64_t last = static_cast<int64_t>(sourceSize) - 1;
    for (uint32_t i = 0; i < targetSize; ++i)
    {
        // The target pixel's centre in source texels, whose centres sit at half a texel, in 1/256 of a texel.
        const int64_t at = (static_cast<int64_t>(2 * i + 1) * sourceSize * 128 + targetSize / 2) / targetSize - 128;
        const int64_t below = at >= 0 ? at / 256 : -((-at + 255) / 256);
        const uint32_t fraction = static_cast<uint32_t>(at - below * 256);
        const int64_t first = below < 0 ? 0 : below > last ? last : below;
        const int64_t second = below + 1 > last ? last : below + 1 < 0 ? 0 : below + 1;
        taps[i] = {static_cast<uint32_t>(first), static_cast<uint32_t>(second), fraction};
    }
}

const uint16_t* FrameUpscaler::WideRow(const uint32_t* source, uint32_t sourceWidth, uint32_t row)
{
    const uint32_t slot = row & 1u;
    std::vector<uint16_t>& wide = m_wideRows[slot];
    if (m_wideRowReady[slot] && m_wideRowSource[slot] == row)
        return wide.data();
    const uint32_t* pixels = source + static_cast<size_t>(row) * sourceWidth;
    for (uint32_t x = 0; x < sourceWidth; ++x)
        m_spreadRow[x] = Spread(pixels[x]);
    uint16_t* out = wide.data();
    for (const Taps& column : m_columns)
    {
        const uint64_t blended = ((m_spreadRow[column.first] * (256u - column.weight) +
                                   m_spreadRow[column.second] * column.weight + 0x0080008000800080u) >>
                                  8) &
                                 0x00FF00FF00FF00FFu;
        std::memcpy(out, &blended, sizeof(blended));
        out += 4;
    }
    m_wideRowSource[slot] = row;
    m_wideRowReady[slot] = true;
    return wide.data();
}

void FrameUpscaler::Upscale(const uint32_t* source, uint32_t sourceWidth, uint32_t sourceHeight, uint8_t* target,
                            size_t targetPitch, uint32_t targetWidth, uint32_t targetHeight)
{
    if (sourceWidth != m_sourceWidth || targetWidth != m_targetWidth)
    {
        WorkOutTaps(sourceWidth, targetWidth, m_columns);
        m_spreadRow.resize(sourceWidth);
        // Room for a last odd pixel's neighbour in the columns' eight-channel steps.
        const size_t channels = (static_cast<size_t>(targetWidth) * 4 + 7) / 8 * 8;
        m_wideRows[0].assign(channels, 0);
        m_wideRows[1].assign(channels, 0);
    }
    if (sourceHeight != m_sourceHeight || targetHeight != m_targetHeight)
        WorkOutTaps(sourceHeight, targetHeight, m_rows);
    m_sourceWidth = sourceWidth;
    m_sourceHeight = sourceHeight;
    m_targetWidth = targetWidth;
    m_targetHeight = targetHeight;
    // Each frame brings new pixels.
    m_wideRowReady[0] = m_wideRowReady[1] = false;
    const size_t pairs = targetWidth / 2;
    for (uint32_t y = 0; y < targetHeight; ++y)
    {
        const Taps& taps = m_rows[y];
        const uint16_t* upper = WideRow(source, sourceWidth, taps.first);
        const uint16_t* lower = WideRow(source, sourceWidth, taps.second);
        const uint16_t lowerWeight = static_cast<uint16_t>(taps.weight);
        const uint16_t upperWeight = static_cast<uint16_t>(256u - taps.weight);
        uint8_t* out = target + y * targetPitch;
        for (size_t pair = 0; pair <= pairs; ++pair)
        {
            Channels above, below;
            std::memcpy(&above, upper + pair * 8, sizeof(above));
            std::memcpy(&below, lower + pair * 8, sizeof(below));
            const ChannelBytes blended =
                __builtin_convertvector((above * upperWeight + below * lowerWeight + 128) >> 8, ChannelBytes);
            // An odd width ends on half a pair.
            std::memcpy(out + pair * 8, &blended, pair < pairs ? 8 : (targetWidth % 2) * 4);
        }
    }
}
} // namespace gfx
} // namespace host
