/*
 * Turns a tiled texture-palette file into rows of RGBA bytes, one buffer per mipmap level.
 * ReadImageInfo follows the offsets in the file and proves with Fits that each range lies inside
 * it; DecodeImage calls it first, and the decoders below rely on that and do no range checks on
 * src themselves. DecodeImage then expands the palette, if there is one, and passes each level to
 * DecodeLevel, which picks how a texel is read from its tile while DecodeTiles or DecodeCmpr
 * handles the walk over tiles and the clipping at the picture's edge.
 */
#include "libs/vantoFormats/TplDecoder.h"

#include "base/vantoPrintf.h"
#include "libs/vantoFormats/TexelColour.h"

namespace tpl
{
namespace
{

bool Refuse(const char* name, const char* why)
{
    vantoPrintf("Texture '%s' refused: %s\n", name ? name : "?", why);
    return false;
}

// Comparing the offset first keeps fileSize - offset from wrapping, and no sum of two file values
// is formed that could overflow.
bool Fits(size_t fileSize, uint64_t offset, uint64_t bytes) { return offset <= fileSize && bytes <= fileSize - offset; }

// Counts the halvings of the longer edge down to 1, plus the full size: 64x16 gives 64, 32, 16, 8,
// 4, 2, 1, so 7 levels.
uint32_t MaxLevels(uint32_t width, uint32_t height)
{
    uint32_t edge = width > height ? width : height;
    uint32_t levels = 1;
    while (edge > 1)
    {
        edge >>= 1;
        ++levels;
    }
    return levels;
}

void Put(uint8_t* px, Rgba c)
{
    px[0] = c.r;
    px[1] = c.g;
    px[2] = c.b;
    px[3] = c.a;
}

// Visits every texel of a level tile by tile; `texel(tile, x, y)` gives the colour of texel (x, y)
// of the tile. Padding texels outside the picture are skipped.
template <typename TexelFn>
void DecodeTiles(const uint8_t* src, TexelFormat format, uint32_t width, uint32_t height, uint8_t* dst, TexelFn texel)
{
    const TileShape shape = TileShapeOf(format);
    // Rounded up, because a partly used tile is still stored whole. A picture 10 texels wide with
    // 8-wide tiles has 2 per row, and w below is 2 in the second.
    const uint32_t tilesX = (width + shape.width - 1) / shape.width;
    const uint32_t tilesY = (height + shape.height - 1) / shape.height;
    for (uint32_t ty = 0; ty < tilesY; ++ty)
    {
        for (uint32_t tx = 0; tx < tilesX; ++tx)
        {
            const uint8_t* tile = src + (size_t(ty) * tilesX + tx) * shape.bytes;
            const uint32_t x0 = tx * shape.width;
            const uint32_t y0 = ty * shape.height;
            const uint32_t w = width - x0 < shape.width ? width - x0 : shape.width;
            const uint32_t h = height - y0 < shape.height ? height - y0 : shape.height;
            for (uint32_t y = 0; y < h; ++y)
            {
                uint8_t* row = dst + ((size_t(y0) + y) * width + x0) * 4;
                for (uint32_t x = 0; x < w; ++x)
                    Put(row + x * 4, texel(tile, x, y));
            }
        }
    }
}

Rgba PaletteColour(PaletteFormat format, uint16_t v)
{
    switch (format)
    {
    case PaletteFormat::IA8:
        return FromIA8(v);
    case PaletteFormat::RGB565:
        return FromRGB565(v);
    case PaletteFormat::RGB5A3:
        return FromRGB5A3(v);
    }
    return {0, 0, 0, 0};
}

// Going block by block, rather than through DecodeTiles, means the four colours of a 4x4 block are
// worked out once and not for each texel. A 32-byte tile holds four such blocks.
void DecodeCmpr(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* dst)
{
    const uint32_t tilesX = (width + 7) / 8;
    const uint32_t tilesY = (height + 7) / 8;
    Rgba colours[4];
    for (uint32_t ty = 0; ty < tilesY; ++ty)
    {
        for (uint32_t tx = 0; tx < tilesX; ++tx)
        {
            const uint8_t* tile = src + (size_t(ty) * tilesX + tx) * 32;
            for (uint32_t sub = 0; sub < 4; ++sub)
            {
                const uint8_t* block = tile + sub * 8;
                // Blocks run left to right, then down: sub 1 is the top right one, sub 2 the
                // bottom left.
                const uint32_t x0 = tx * 8 + (sub & 1) * 4;
                const uint32_t y0 = ty * 8 + (sub >> 1) * 4;
                // A tile at the edge is stored with all four blocks, so those wholly outside the
                // picture are stepped over.
                if (x0 >= width || y0 >= height)
                    continue;
                CmprColours(ReadBE16(block), ReadBE16(block + 2), colours);
                for (uint32_t y = 0; y < 4 && y0 + y < height; ++y)
                {
                    const uint8_t bits = block[4 + y];
                    uint8_t* row = dst + ((size_t(y0) + y) * width + x0) * 4;
                    // The leftmost texel has the top two bits: 0x1B is 00 01 10 11 and picks
                    // colours 0, 1, 2, 3.
                    for (uint32_t x = 0; x < 4 && x0 + x < width; ++x)
                        Put(row + x * 4, colours[(bits >> (6 - 2 * x)) & 3]);
                }
            }
        }
    }
}

// Indices past the palette mark the file as damaged.
template <typename IndexFn>
bool DecodeIndexed(const uint8_t* src, const ImageInfo& info, const std::vector<Rgba>& palette, uint32_t width,
                   uint32_t height, uint8_t* dst, IndexFn index)
{
    // A bad index does not stop the walk; the texel becomes transparent black and the flag makes
    // the whole level fail afterwards.
    bool inRange = true;
    const uint32_t entries = uint32_t(palette.size());
    DecodeTiles(src, info.format, width, height, dst, [&](const uint8_t* tile, uint32_t x, uint32_t y) {
        uint32_t i = index(tile, x, y);
        if (i >= entries)
        {
            inRange = false;
            return Rgba{0, 0, 0, 0};
        }
        return palette[i];
    });
    return inRange;
}

// Chooses the texel reader for the format. The direct formats cannot fail here; a false result
// comes from an index past the palette or from a format with no case. src must hold the full
// padded tiles of the level and dst width * height * 4 bytes.
bool DecodeLevel(const uint8_t* src, const ImageInfo& info, const std::vector<Rgba>& palette, uint32_t width,
                 uint32_t height, uint8_t* dst)
{
    switch (info.format)
    {
    case TexelFormat::I4:
        DecodeTiles(src, info.format, width, height, dst, [](const uint8_t* t, uint32_t x, uint32_t y) {
            // Two texels share a byte, the even one in the high half: (3, 1) is i = 11, the low
            // half of byte 5. The value serves as alpha too.
            uint32_t i = y * 8 + x;
            uint8_t v = Expand4((i & 1) ? (t[i >> 1] & 0xF) : (t[i >> 1] >> 4));
            return Rgba{v, v, v, v};
        });
        return true;
    case TexelFormat::I8:
        DecodeTiles(src, info.format, width, height, dst, [](const uint8_t* t, uint32_t x, uint32_t y) {
            uint8_t v = t[y * 8 + x];
            return Rgba{v, v, v, v};
        });
        return true;
    case TexelFormat::IA4:
        DecodeTiles(src, info.format, width, height, dst, [](const uint8_t* t, uint32_t x, uint32_t y) {
            uint8_t b = t[y * 8 + x];
            uint8_t i = Expand4(b & 0xF);
            return Rgba{i, i, i, Expand4(b >> 4)};
        });
        return true;
    case TexelFormat::IA8:
        DecodeTiles(src, info.format, width, height, dst,
                    [](const uint8_t* t, uint32_t x, uint32_t y) { return FromIA8(ReadBE16(t + (y * 4 + x) * 2)); });
        return true;
    case TexelFormat::RGB565:
        DecodeTiles(src, info.format, width, height, dst,
                    [](const uint8_t* t, uint32_t x, uint32_t y) { return FromRGB565(ReadBE16(t + (y * 4 + x) * 2)); });
        return true;
    case TexelFormat::RGB5A3:
        DecodeTiles(src, info.format, width, height, dst,
                    [](const uint8_t* t, uint32_t x, uint32_t y) { return FromRGB5A3(ReadBE16(t + (y * 4 + x) * 2)); });
        return true;
    case TexelFormat::RGBA8:
        // A tile holds 16 alpha-red pairs, then 16 green-blue pairs.
        DecodeTiles(src, info.format, width, height, dst, [](const uint8_t* t, uint32_t x, uint32_t y) {
            const uint8_t* ar = t + (y * 4 + x) * 2;
            const uint8_t* gb = ar + 32;
            return Rgba{ar[1], gb[0], gb[1], ar[0]};
        });
        return true;
    case TexelFormat::CI4:
        return DecodeIndexed(src, info, palette, width, height, dst, [](const uint8_t* t, uint32_t x, uint32_t y) {
            uint32_t i = y * 8 + x;
            return uint32_t((i & 1) ? (t[i >> 1] & 0xF) : (t[i >> 1] >> 4));
        });
    case TexelFormat::CI8:
        return DecodeIndexed(src, info, palette, width, height, dst,
                             [](const uint8_t* t, uint32_t x, uint32_t y) { return uint32_t(t[y * 8 + x]); });
    case TexelFormat::CI14X2:
        return DecodeIndexed(src, info, palette, width, height, dst, [](const uint8_t* t, uint32_t x, uint32_t y) {
            // Only the low 14 bits are the index; the top two are masked off, as they would push
            // it past the palette.
            return uint32_t(ReadBE16(t + (y * 4 + x) * 2) & 0x3FFF);
        });
    case TexelFormat::CMPR:
        DecodeCmpr(src, width, height, dst);
        return true;
    }
    return false;
}

} // namespace

// Checks each range before reading from it, in the order the offsets lead: file header,
// descriptor, image header, texels, palette. *out is written only at the end, so a refused file
// leaves it as it was.
bool ReadImageInfo(const uint8_t* data, size_t size, ImageInfo* out, const char* name)
{
    if (!data || size < kFileHeaderSize)
        return Refuse(name, "shorter than its header");
    if (ReadBE32(data) != kVersion)
        return Refuse(name, "not a texture-palette file");
    if (ReadBE32(data + 4) == 0)
        return Refuse(name, "holds no image");
    const uint32_t table = ReadBE32(data + 8);
    if (!Fits(size, table, kDescriptorSize))
        return Refuse(name, "descriptor table past the end");

    // Only the first descriptor is used: the image header's offset, then the palette header's.
    const uint32_t imageHeader = ReadBE32(data + table);
    const uint32_t paletteHeader = ReadBE32(data + table + 4);
    if (!Fits(size, imageHeader, kImageHeaderSize))
        return Refuse(name, "image header past the end");

    const uint8_t* h = data + imageHeader;
    ImageInfo info;
    info.height = ReadBE16(h);
    info.width = ReadBE16(h + 2);
    const uint32_t format = ReadBE32(h + 4);
    info.dataOffset = ReadBE32(h + 8);
    const uint8_t minLod = h[0x21];
    const uint8_t maxLod = h[0x22];
    if (info.width == 0 || info.height == 0 || info.width > kMaxEdge || info.height > kMaxEdge)
        return Refuse(name, "impossible size");
    if (!IsKnownFormat(format))
        return Refuse(name, "unknown texel format");
    info.format = TexelFormat(format);
    if (minLod > maxLod)
        return Refuse(name, "mipmap range reversed");
    // Levels are counted from 0 up to maxLod whatever minLod says, so a maxLod of 0 means one
    // level.
    info.levelCount = uint32_t(maxLod) + 1;
    if (info.levelCount > MaxLevels(info.width, info.height))
        return Refuse(name, "more mipmaps than the size allows");

    // Levels lie back to back from dataOffset, and DecodeImage advances by the same LevelByteSize,
    // so this one sum covers all of its texel reads. 64 bits keep the total from wrapping.
    uint64_t dataBytes = 0;
    for (uint32_t level = 0; level < info.levelCount; ++level)
        dataBytes += LevelByteSize(info.format, LevelEdge(info.width, level), LevelEdge(info.height, level));
    if (!Fits(size, info.dataOffset, dataBytes))
        return Refuse(name, "texel data past the end");

    // Only the indexed formats read a palette; the others ignore one if present.
    if (IsPaletteFormat(info.format))
    {
        // Offset 0 means that there is no palette.
        if (paletteHeader == 0)
            return Refuse(name, "indexed image without a palette");
        if (!Fits(size, paletteHeader, kPaletteHeaderSize))
            return Refuse(name, "palette header past the end");
        const uint8_t* p = data + paletteHeader;
        info.paletteEntries = ReadBE16(p);
        const uint32_t paletteFormat = ReadBE32(p + 4);
        info.paletteOffset = ReadBE32(p + 8);
        if (info.paletteEntries == 0 || info.paletteEntries > MaxPaletteEntries(info.format))
            return Refuse(name, "impossible palette size");
        if (!IsKnownPaletteFormat(paletteFormat))
            return Refuse(name, "unknown palette format");
        info.paletteFormat = PaletteFormat(paletteFormat);
        if (!Fits(size, info.paletteOffset, uint64_t(info.paletteEntries) * 2))
            return Refuse(name, "palette past the end");
        // DecodeImage builds a palette only when this is set; otherwise its palette stays empty.
        info.palettised = true;
    }
    *out = info;
    return true;
}

// Decodes into a local result and moves it to *out at the end, so a failure at any level leaves
// *out untouched.
bool DecodeImage(const uint8_t* data, size_t size, DecodedImage* out, const char* name)
{
    ImageInfo info;
    if (!ReadImageInfo(data, size, &info, name))
        return false;

    std::vector<Rgba> palette;
    if (info.palettised)
    {
        palette.resize(info.paletteEntries);
        for (uint32_t i = 0; i < info.paletteEntries; ++i)
            palette[i] = PaletteColour(info.paletteFormat, ReadBE16(data + info.paletteOffset + i * 2));
    }

    DecodedImage result;
    result.info = info;
    result.levels.resize(info.levelCount);
    size_t offset = info.dataOffset;
    for (uint32_t level = 0; level < info.levelCount; ++level)
    {
        Level& l = result.levels[level];
        l.width = LevelEdge(info.width, level);
        l.height = LevelEdge(info.height, level);
        l.rgba.resize(size_t(l.width) * l.height * 4);
        if (!DecodeLevel(data + offset, info, palette, l.width, l.height, l.rgba.data()))
            return Refuse(name, "palette index past the palette");
        offset += LevelByteSize(info.format, l.width, l.height);
    }
    *out = std::move(result);
    return true;
}

} // namespace tpl
