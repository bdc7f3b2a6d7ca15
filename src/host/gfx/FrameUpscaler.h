#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace host
{
namespace gfx
{

// The set's picture scaled to the window on the processor, sampled as OpenGL samples a linear texture: at texel
// centres to 1/256 of a texel, clamped to the edges, blended along the rows and then down the columns, each step
// rounded to 8 bits a channel, which is how the software rasteriser blends (the window shows the same levels as when
// it drew the picture). Pixels are 32 bits of four 8-bit channels in any order (each channel is scaled alone), rows
// from the top in both pictures. The weights for one pair of sizes are worked out once.
class FrameUpscaler
{
public:
    void Upscale(const uint32_t* source, uint32_t sourceWidth, uint32_t sourceHeight, uint8_t* target,
                 size_t targetPitch, uint32_t targetWidth, uint32_t targetHeight);

private:
    // One output pixel's two neighbours along a row or a column and the second one's weight, of 256.
    struct Taps
    {
        uint32_t first, second;
        uint32_t weight;
    };
    static void WorkOutTaps(uint32_t sourceSize, uint32_t targetSize, std::vector<Taps>& taps);
    void WorkOutColumns(uint32_t sourceWidth, uint32_t targetWidth);
    // A source row blended along it to the target's width, a channel in 16 bits.
    const uint16_t* WideRow(const uint32_t* source, uint32_t sourceWidth, uint32_t row);

    uint32_t m_sourceWidth = 0, m_sourceHeight = 0, m_targetWidth = 0, m_targetHeight = 0;
    std::vector<Taps> m_rows;
    // The columns' taps apart, in whole steps of the blend, and each weight once for every channel.
    std::vector<uint32_t> m_columnFirsts, m_columnSeconds;
    std::vector<uint16_t> m_columnWeights;
    std::vector<uint64_t> m_spreadRow;
    // Two rows of each frame are blended at once, always neighbours: one of even and one of odd number.
    std::vector<uint16_t> m_wideRows[2];
    uint32_t m_wideRowSource[2] = {0, 0};
    bool m_wideRowReady[2] = {false, false};
};

} // namespace gfx
} // namespace host
