#pragma once
// Layout of texture-palette (.tex) files: a big-endian header, a table of image descriptors, then
// per image a header, optional palette header and tiled texel data. Shared by the decoder and writer.

#include <cstddef>
#include <cstdint>

namespace tpl
{

constexpr uint32_t kVersion = 0x0020AF30;
constexpr uint32_t kFileHeaderSize = 12;
constexpr uint32_t kDescriptorSize = 8;
constexpr uint32_t kImageHeaderSize = 36;
constexpr uint32_t kPaletteHeaderSize = 12;
constexpr uint32_t kDataAlign = 32;
// Largest texture edge the graphics processor accepts.
constexpr uint32_t kMaxEdge = 1024;

enum class TexelFormat : uint32_t
{
    I4 = 0,
    I8 = 1,
    IA4 = 2,
    IA8 = 3,
    RGB565 = 4,
    RGB5A3 = 5,
    RGBA8 = 6,
    CI4 = 8,
    CI8 = 9,
    CI14X2 = 10,
    CMPR = 14,
};

enum class PaletteFormat : uint32_t
{
    IA8 = 0,
    RGB565 = 1,
    RGB5A3 = 2,
};

// Texels are stored in tiles laid out row by row; every tile is 32 bytes except RGBA8's 64.
struct TileShape
{
    uint32_t width;
    uint32_t height;
    uint32_t bytes;
};

// False for numbers that name no texel format.
bool IsKnownFormat(uint32_t format);
bool IsPaletteFormat(TexelFormat format);
bool IsKnownPaletteFormat(uint32_t format);
TileShape TileShapeOf(TexelFormat format);
// Largest palette a colour-indexed format can address.
uint32_t MaxPaletteEntries(TexelFormat format);
// Bytes of one mipmap level of the given size, padded to whole tiles.
size_t LevelByteSize(TexelFormat format, uint32_t width, uint32_t height);
// Edge of mipmap level `level` (never below 1).
inline uint32_t LevelEdge(uint32_t edge, uint32_t level)
{
    uint32_t e = level < 32 ? edge >> level : 0;
    return e == 0 ? 1 : e;
}

inline uint16_t ReadBE16(const uint8_t* p) { return uint16_t((p[0] << 8) | p[1]); }
inline uint32_t ReadBE32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

} // namespace tpl
