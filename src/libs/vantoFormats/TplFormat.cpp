/*
 * Answers what the decoder and writer must agree on: which format numbers exist, and how tile
 * shape, palette limit and level size follow from a format.
 */
#include "libs/vantoFormats/TplFormat.h"

namespace tpl
{

bool IsKnownFormat(uint32_t format)
{
    switch (format)
    {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 8:
    case 9:
    case 10:
    case 14:
        return true;
    default:
        return false;
    }
}

bool IsPaletteFormat(TexelFormat format)
{
    return format == TexelFormat::CI4 || format == TexelFormat::CI8 || format == TexelFormat::CI14X2;
}

// One comparison is enough because the palette formats number 0 to 2 without a gap.
bool IsKnownPaletteFormat(uint32_t format) { return format <= uint32_t(PaletteFormat::RGB5A3); }

TileShape TileShapeOf(TexelFormat format)
{
    switch (format)
    {
    case TexelFormat::I4:
    case TexelFormat::CI4:
    case TexelFormat::CMPR:
        return {8, 8, 32};
    case TexelFormat::I8:
    case TexelFormat::IA4:
    case TexelFormat::CI8:
        return {8, 4, 32};
    case TexelFormat::RGBA8:
        return {4, 4, 64};
    case TexelFormat::IA8:
    case TexelFormat::RGB565:
    case TexelFormat::RGB5A3:
    case TexelFormat::CI14X2:
        return {4, 4, 32};
    }
    return {4, 4, 32};
}

uint32_t MaxPaletteEntries(TexelFormat format)
{
    switch (format)
    {
    case TexelFormat::CI4:
        return 16;
    case TexelFormat::CI8:
        return 256;
    case TexelFormat::CI14X2:
        return 16384;
    default:
        return 0;
    }
}

// Partial tiles count as whole, so even a 1x1 level takes a full tile. RGB565 at 10x5 has 4x4
// tiles, giving 3 * 2 = 6 tiles, or 192 bytes.
size_t LevelByteSize(TexelFormat format, uint32_t width, uint32_t height)
{
    TileShape t = TileShapeOf(format);
    size_t tilesX = (size_t(width) + t.width - 1) / t.width;
    size_t tilesY = (size_t(height) + t.height - 1) / t.height;
    return tilesX * tilesY * t.bytes;
}

} // namespace tpl
