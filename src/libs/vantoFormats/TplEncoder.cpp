/*
 * Turns an RGBA8 picture into the bytes of a texture-palette file. Encode checks the request,
 * derives the mipmap chain with Halve, gathers one palette shared by all levels for an indexed
 * format, and fixes the offsets before it allocates the file. EncodeLevel then picks a texel
 * writer per format; EncodeTiles walks the tiles for the formats other than CMPR, which has its
 * own block encoder. Some writers OR bits into the buffer, so it must start zeroed.
 */
#include "libs/vantoFormats/TplEncoder.h"

#include <map>

#include "libs/vantoFormats/TexelColour.h"

namespace tpl
{
namespace
{

void PutBE16(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v >> 8);
    p[1] = uint8_t(v);
}

void PutBE32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

// The mask works only because kDataAlign is a power of two: 56 becomes 87 & ~31 = 64, and 64 stays
// 64.
uint32_t AlignUp(uint32_t v) { return (v + kDataAlign - 1) & ~(kDataAlign - 1); }

Rgba PixelAt(const Picture& p, uint32_t x, uint32_t y)
{
    const uint8_t* px = &p.rgba[(size_t(y) * p.width + x) * 4];
    return {px[0], px[1], px[2], px[3]};
}

// Calls `texel(tile, x, y, colour)` for every texel of the picture, tile by tile; padding texels
// are left as zero bytes.
template <typename TexelFn>
void EncodeTiles(const Picture& p, TexelFormat format, uint8_t* dst, TexelFn texel)
{
    const TileShape shape = TileShapeOf(format);
    // Partial tiles at the right and bottom count as whole. A 10x5 picture in 8x4 tiles needs 2x2
    // of them, and pixel (9, 4) is texel (1, 0) of the fourth tile.
    const uint32_t tilesX = (p.width + shape.width - 1) / shape.width;
    const uint32_t tilesY = (p.height + shape.height - 1) / shape.height;
    for (uint32_t ty = 0; ty < tilesY; ++ty)
        for (uint32_t tx = 0; tx < tilesX; ++tx)
        {
            uint8_t* tile = dst + (size_t(ty) * tilesX + tx) * shape.bytes;
            for (uint32_t y = 0; y < shape.height; ++y)
                for (uint32_t x = 0; x < shape.width; ++x)
                {
                    uint32_t px = tx * shape.width + x, py = ty * shape.height + y;
                    if (px < p.width && py < p.height)
                        texel(tile, x, y, PixelAt(p, px, py));
                }
        }
}

uint32_t Distance(Rgba a, Rgba b)
{
    int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return uint32_t(dr * dr + dg * dg + db * db + da * da);
}

uint32_t Luma(Rgba c) { return 2 * c.r + 5 * c.g + c.b; }

// One 4x4 block: the end points are the darkest and brightest opaque pixels; any transparent pixel
// selects the three-colour mode, whose fourth colour is transparent black.
void EncodeCmprBlock(const Picture& p, uint32_t x0, uint32_t y0, uint8_t* block)
{
    Rgba lo{255, 255, 255, 255}, hi{0, 0, 0, 255};
    bool anyOpaque = false, anyTransparent = false;
    for (uint32_t y = y0; y < y0 + 4 && y < p.height; ++y)
        for (uint32_t x = x0; x < x0 + 4 && x < p.width; ++x)
        {
            Rgba c = PixelAt(p, x, y);
            if (c.a < 128)
            {
                anyTransparent = true;
                continue;
            }
            if (!anyOpaque || Luma(c) < Luma(lo))
                lo = c;
            if (!anyOpaque || Luma(c) > Luma(hi))
                hi = c;
            anyOpaque = true;
        }
    // The order of the stored end points selects the mode, so it is decided on the 16-bit values:
    // different opaque colours can round to the same RGB565 value, and a == b leaves only the
    // three-colour mode.
    uint16_t a = ToRGB565(hi), b = ToRGB565(lo);
    uint16_t c0, c1;
    if (anyTransparent || a == b)
    {
        c0 = a < b ? a : b; // first not larger: three colours
        c1 = a < b ? b : a;
    }
    else
    {
        c0 = a > b ? a : b;
        c1 = a > b ? b : a;
    }
    // Pixels are matched against the colours the stored end points yield, not against hi and lo,
    // so the 16-bit rounding is taken into account.
    Rgba colours[4];
    CmprColours(c0, c1, colours);
    PutBE16(block, c0);
    PutBE16(block + 2, c1);
    const uint32_t usable = c0 > c1 ? 4 : 3;
    for (uint32_t y = 0; y < 4; ++y)
    {
        uint8_t bits = 0;
        for (uint32_t x = 0; x < 4; ++x)
        {
            uint32_t index = 0;
            if (x0 + x < p.width && y0 + y < p.height)
            {
                Rgba c = PixelAt(p, x0 + x, y0 + y);
                // A transparent pixel has set anyTransparent above, so usable is 3 and index 3 is
                // free for it. The search below stops at `usable`, so an opaque pixel cannot land
                // on the transparent entry.
                if (c.a < 128 && usable == 3)
                {
                    index = 3;
                }
                else
                {
                    uint32_t best = ~0u;
                    for (uint32_t i = 0; i < usable; ++i)
                    {
                        uint32_t d = Distance(c, colours[i]);
                        if (d < best)
                            best = d, index = i;
                    }
                }
            }
            // The leftmost pixel takes the top two bits: indexes 0, 1, 2, 3 give 00 01 10 11, or
            // 0x1B. Pixels beyond the picture keep index 0.
            bits = uint8_t(bits | (index << (6 - 2 * x)));
        }
        block[4 + y] = bits;
    }
}

// An 8x8 tile holds four 4x4 blocks of 8 bytes, ordered top left, top right, bottom left, bottom
// right: sub 2 covers x 0, y 4 and starts at byte 16. Blocks wholly past the picture's edge are
// written too.
void EncodeCmpr(const Picture& p, uint8_t* dst)
{
    const uint32_t tilesX = (p.width + 7) / 8, tilesY = (p.height + 7) / 8;
    for (uint32_t ty = 0; ty < tilesY; ++ty)
        for (uint32_t tx = 0; tx < tilesX; ++tx)
            for (uint32_t sub = 0; sub < 4; ++sub)
                EncodeCmprBlock(p, tx * 8 + (sub & 1) * 4, ty * 8 + (sub >> 1) * 4,
                                dst + (size_t(ty) * tilesX + tx) * 32 + sub * 8);
}

uint16_t ToPaletteEntry(PaletteFormat format, Rgba c)
{
    switch (format)
    {
    case PaletteFormat::IA8:
        return ToIA8(c);
    case PaletteFormat::RGB565:
        return ToRGB565(c);
    case PaletteFormat::RGB5A3:
        return ToRGB5A3(c);
    }
    return 0;
}

// Palette entries in order of first use over all levels, or false when there are too many.
bool BuildPalette(const std::vector<Picture>& levels, const EncodeOptions& o, std::vector<uint16_t>* entries,
                  std::map<uint16_t, uint32_t>* indexOf)
{
    const uint32_t max = MaxPaletteEntries(o.format);
    for (const Picture& p : levels)
        for (uint32_t y = 0; y < p.height; ++y)
            for (uint32_t x = 0; x < p.width; ++x)
            {
                // Entries are compared after conversion, so colours that round to the same palette
                // value share a slot. Blended mipmap colours count too: a two-colour picture can
                // need a third entry once levels are added.
                uint16_t e = ToPaletteEntry(o.paletteFormat, PixelAt(p, x, y));
                if (indexOf->count(e))
                    continue;
                // Tested only for a new entry, so a palette filled to exactly max passes; for CI4
                // the 17th distinct entry fails.
                if (entries->size() == max)
                    return false;
                (*indexOf)[e] = uint32_t(entries->size());
                entries->push_back(e);
            }
    return true;
}

void EncodeLevel(const Picture& p, const EncodeOptions& o, const std::map<uint16_t, uint32_t>& indexOf, uint8_t* dst)
{
    // at() throws on a missing key, but BuildPalette has visited every pixel of these same levels
    // with the same palette format, so each lookup finds its entry. The map is empty for the other
    // formats, which never call this.
    auto index = [&](Rgba c) { return indexOf.at(ToPaletteEntry(o.paletteFormat, c)); };
    switch (o.format)
    {
    case TexelFormat::I4:
        EncodeTiles(p, o.format, dst, [](uint8_t* t, uint32_t x, uint32_t y, Rgba c) {
            uint32_t i = y * 8 + x;
            // Two texels share a byte, the even one in the high half: x 2, y 1 gives i = 10, the
            // high half of byte 5. The OR keeps the neighbour already written.
            t[i >> 1] = uint8_t(t[i >> 1] | (Narrow(Intensity(c), 4) << ((i & 1) ? 0 : 4)));
        });
        break;
    case TexelFormat::I8:
        EncodeTiles(p, o.format, dst, [](uint8_t* t, uint32_t x, uint32_t y, Rgba c) { t[y * 8 + x] = Intensity(c); });
        break;
    case TexelFormat::IA4:
        EncodeTiles(p, o.format, dst, [](uint8_t* t, uint32_t x, uint32_t y, Rgba c) {
            t[y * 8 + x] = uint8_t((Narrow(c.a, 4) << 4) | Narrow(Intensity(c), 4));
        });
        break;
    case TexelFormat::IA8:
        EncodeTiles(p, o.format, dst,
                    [](uint8_t* t, uint32_t x, uint32_t y, Rgba c) { PutBE16(t + (y * 4 + x) * 2, ToIA8(c)); });
        break;
    case TexelFormat::RGB565:
        EncodeTiles(p, o.format, dst,
                    [](uint8_t* t, uint32_t x, uint32_t y, Rgba c) { PutBE16(t + (y * 4 + x) * 2, ToRGB565(c)); });
        break;
    case TexelFormat::RGB5A3:
        EncodeTiles(p, o.format, dst,
                    [](uint8_t* t, uint32_t x, uint32_t y, Rgba c) { PutBE16(t + (y * 4 + x) * 2, ToRGB5A3(c)); });
        break;
    case TexelFormat::RGBA8:
        EncodeTiles(p, o.format, dst, [](uint8_t* t, uint32_t x, uint32_t y, Rgba c) {
            // A tile is two 32-byte halves: alpha and red pairs, then green and blue pairs at the
            // same place in the second. The last texel, at offset 30, writes bytes 30, 31, 62 and
            // 63.
            uint8_t* ar = t + (y * 4 + x) * 2;
            ar[0] = c.a;
            ar[1] = c.r;
            ar[32] = c.g;
            ar[33] = c.b;
        });
        break;
    case TexelFormat::CI4:
        EncodeTiles(p, o.format, dst, [&](uint8_t* t, uint32_t x, uint32_t y, Rgba c) {
            uint32_t i = y * 8 + x;
            t[i >> 1] = uint8_t(t[i >> 1] | (index(c) << ((i & 1) ? 0 : 4)));
        });
        break;
    case TexelFormat::CI8:
        EncodeTiles(p, o.format, dst,
                    [&](uint8_t* t, uint32_t x, uint32_t y, Rgba c) { t[y * 8 + x] = uint8_t(index(c)); });
        break;
    case TexelFormat::CI14X2:
        EncodeTiles(p, o.format, dst,
                    [&](uint8_t* t, uint32_t x, uint32_t y, Rgba c) { PutBE16(t + (y * 4 + x) * 2, index(c)); });
        break;
    case TexelFormat::CMPR:
        EncodeCmpr(p, dst);
        break;
    }
}

} // namespace

// Needs both edges at least 1, as Encode ensures, so that n is never 0. An odd edge above 1 loses
// its last row or column: 5 pixels become 2, read from the first 4. An edge of 1 stays 1 and
// averages only the pixels that exist.
Picture Halve(const Picture& p)
{
    Picture h;
    h.width = p.width > 1 ? p.width / 2 : 1;
    h.height = p.height > 1 ? p.height / 2 : 1;
    h.rgba.resize(size_t(h.width) * h.height * 4);
    for (uint32_t y = 0; y < h.height; ++y)
        for (uint32_t x = 0; x < h.width; ++x)
        {
            uint32_t sum[4] = {0, 0, 0, 0}, n = 0;
            for (uint32_t dy = 0; dy < 2; ++dy)
                for (uint32_t dx = 0; dx < 2; ++dx)
                {
                    uint32_t sx = x * 2 + dx, sy = y * 2 + dy;
                    if (sx >= p.width || sy >= p.height)
                        continue;
                    Rgba c = PixelAt(p, sx, sy);
                    sum[0] += c.r, sum[1] += c.g, sum[2] += c.b, sum[3] += c.a, ++n;
                }
            for (int c = 0; c < 4; ++c)
                h.rgba[(size_t(y) * h.width + x) * 4 + c] = uint8_t((sum[c] + n / 2) / n);
        }
    return h;
}

// Every refusal returns before `file` is touched, and `error` is written only then.
bool Encode(const Picture& picture, const EncodeOptions& o, std::vector<uint8_t>* file, std::string* error)
{
    if (picture.width == 0 || picture.height == 0 || picture.width > kMaxEdge || picture.height > kMaxEdge ||
        picture.rgba.size() != size_t(picture.width) * picture.height * 4)
    {
        *error = "picture size must be 1 to 1024 in each direction";
        return false;
    }
    uint32_t maxLevels = 1;
    // Adds a level per halving of the longer edge until it is 1: 8x2 has longer edges 8, 4, 2, 1,
    // so four levels.
    for (uint32_t e = picture.width > picture.height ? picture.width : picture.height; e > 1; e >>= 1)
        ++maxLevels;
    if (o.levels == 0 || o.levels > maxLevels)
    {
        *error = "mipmap level count out of range for this size";
        return false;
    }

    std::vector<Picture> levels{picture};
    while (levels.size() < o.levels)
        levels.push_back(Halve(levels.back()));

    const bool indexed = IsPaletteFormat(o.format);
    std::vector<uint16_t> palette;
    std::map<uint16_t, uint32_t> indexOf;
    if (indexed && !BuildPalette(levels, o, &palette, &indexOf))
    {
        *error = "too many colours for an indexed format";
        return false;
    }

    // An indexed file has its descriptor at 12, image header at 20, palette header at 56 and
    // palette data at 68 rounded up to 96; 16 entries end at 128, where the texels start. Without
    // a palette the texels start at 64 and the palette header offset is 0.
    const uint32_t descriptor = kFileHeaderSize;
    const uint32_t imageHeader = descriptor + kDescriptorSize;
    const uint32_t paletteHeader = indexed ? imageHeader + kImageHeaderSize : 0;
    const uint32_t paletteData = indexed ? AlignUp(paletteHeader + kPaletteHeaderSize) : 0;
    const uint32_t texelData =
        AlignUp(indexed ? paletteData + uint32_t(palette.size()) * 2 : imageHeader + kImageHeaderSize);
    size_t total = texelData;
    for (const Picture& l : levels)
        total += LevelByteSize(o.format, l.width, l.height);

    // Header fields not set below, tile padding and the 4-bit writers all rely on this zero fill.
    file->assign(AlignUp(uint32_t(total)), 0);
    uint8_t* f = file->data();
    PutBE32(f, kVersion);
    PutBE32(f + 4, 1);
    PutBE32(f + 8, descriptor);
    PutBE32(f + descriptor, imageHeader);
    PutBE32(f + descriptor + 4, paletteHeader);

    uint8_t* h = f + imageHeader;
    PutBE16(h, picture.height);
    PutBE16(h + 2, picture.width);
    PutBE32(h + 4, uint32_t(o.format));
    PutBE32(h + 8, texelData);
    // Wrap and filter fields are written for completeness; the renderer applies its own rules.
    PutBE32(h + 0x14, o.levels > 1 ? 5 : 1);
    PutBE32(h + 0x18, 1);
    // Holds the last level's number, not the count: four levels store 3.
    h[0x22] = uint8_t(o.levels - 1);

    if (indexed)
    {
        uint8_t* ph = f + paletteHeader;
        PutBE16(ph, uint32_t(palette.size()));
        PutBE32(ph + 4, uint32_t(o.paletteFormat));
        PutBE32(ph + 8, paletteData);
        for (size_t i = 0; i < palette.size(); ++i)
            PutBE16(f + paletteData + i * 2, palette[i]);
    }

    // No offset is stored per level; they lie back to back, so each step must match LevelByteSize.
    // Those sizes are multiples of 32, which keeps every level aligned.
    size_t offset = texelData;
    for (const Picture& l : levels)
    {
        EncodeLevel(l, o, indexOf, f + offset);
        offset += LevelByteSize(o.format, l.width, l.height);
    }
    return true;
}

} // namespace tpl
