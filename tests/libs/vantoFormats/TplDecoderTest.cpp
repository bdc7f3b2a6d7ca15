/*
 * Tests the texture decoder in two ways: against files laid out byte by byte here, and against
 * files made by the library's encoder. HandMade builds the first kind, Decode runs the decoder and
 * PixelOf picks the texel to compare. For the second kind, ExactPicture makes pictures whose
 * colours the chosen format can hold without loss, so the decoded bytes must equal the source. The
 * last test damages hand-made files and expects a refusal with a log line.
 */
#include "libs/vantoFormats/TplDecoder.h"

#include "libs/vantoFormats/TexelColour.h"
#include "libs/vantoFormats/TplEncoder.h"
#include "support/libs/BigEndianBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace
{
using tpl::Rgba;
using tpl::TexelFormat;

// Stores the low 16 bits of v with the high byte first; the caller makes sure that both bytes lie
// inside the file.
void PutBE16(std::vector<uint8_t>& f, size_t at, uint32_t v)
{
    f[at] = uint8_t(v >> 8);
    f[at + 1] = uint8_t(v);
}

// Offsets within a hand-made file. The 12-byte file header and one 8-byte descriptor entry end at
// 0x14, where the image header starts; its 0x24 bytes end at 0x38, where the palette header
// starts. Palette data from 0x60 to 0x100 leaves room for 80 entries of two bytes, and a longer
// palette would be overwritten by the texels.
const size_t kImageHeader = 0x14;
const size_t kPaletteHeader = 0x38;
const size_t kPaletteData = 0x60;
const size_t kTexelData = 0x100;

// A texture file laid out by hand, so that the decoder is checked against the format itself and not only
// against our own writer.
std::vector<uint8_t> HandMade(uint16_t width, uint16_t height, uint32_t format, const std::vector<uint8_t>& texels,
                              const std::vector<uint16_t>& palette = {}, uint32_t paletteFormat = 2)
{
    // Starts from zeros, so fields not written below, the mipmap settings among them, read as
    // zero.
    std::vector<uint8_t> f(kTexelData + texels.size(), 0);
    PutBE32(f, 0, 0x0020AF30);
    PutBE32(f, 4, 1);
    PutBE32(f, 8, 0x0C);
    PutBE32(f, 0x0C, kImageHeader);
    // An offset of zero says that the image has no palette.
    PutBE32(f, 0x10, palette.empty() ? 0 : kPaletteHeader);
    // Height is stored before width, the reverse of this function's parameters.
    PutBE16(f, kImageHeader, height);
    PutBE16(f, kImageHeader + 2, width);
    PutBE32(f, kImageHeader + 4, format);
    PutBE32(f, kImageHeader + 8, kTexelData);
    if (!palette.empty())
    {
        PutBE16(f, kPaletteHeader, uint32_t(palette.size()));
        PutBE32(f, kPaletteHeader + 4, paletteFormat);
        PutBE32(f, kPaletteHeader + 8, kPaletteData);
        for (size_t i = 0; i < palette.size(); ++i)
            PutBE16(f, kPaletteData + 2 * i, palette[i]);
    }
    std::copy(texels.begin(), texels.end(), f.begin() + kTexelData);
    return f;
}

Rgba PixelOf(const tpl::DecodedImage& image, uint32_t x, uint32_t y, uint32_t level = 0)
{
    const tpl::Level& l = image.levels[level];
    // Rows are tightly packed with four bytes per pixel, so in an 8-wide level pixel (1, 2) starts
    // at (2 * 8 + 1) * 4 = 68. The coordinates and the level are not checked against the image.
    const uint8_t* p = &l.rgba[(size_t(y) * l.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

tpl::DecodedImage Decode(const std::vector<uint8_t>& file)
{
    tpl::DecodedImage image;
    // EXPECT and not ASSERT, because an ASSERT macro can only be used in a function returning
    // void. After a failure the image is still returned, so callers check the number of levels
    // before using them.
    EXPECT_TRUE(tpl::DecodeImage(file.data(), file.size(), &image, "fixture"));
    return image;
}

::testing::AssertionResult Same(Rgba expected, Rgba actual)
{
    if (expected == actual)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected (" << int(expected.r) << "," << int(expected.g) << ","
                                         << int(expected.b) << "," << int(expected.a) << ") got (" << int(actual.r)
                                         << "," << int(actual.g) << "," << int(actual.b) << "," << int(actual.a) << ")";
}
}

// Texel bytes laid out by hand decode to the colours the format defines.
TEST(TplDecoderTest, HandMadeTexelsDecodeToKnownColours)
{
    struct Case
    {
        const char* name;
        uint16_t width, height;
        uint32_t format;
        std::vector<uint8_t> texels;
        std::vector<uint16_t> palette;
        uint32_t x, y;
        Rgba expected;
    };
    // One 32-byte tile whose first bytes are given.
    auto tile = [](std::vector<uint8_t> first) {
        // Pads with zeros to 32 bytes, the size of one tile in the formats that use this helper.
        first.resize(32, 0);
        return first;
    };
    std::vector<uint8_t> i4(32, 0);
    // The first byte holds two texels: 0 in the high nibble for x = 0 and 15 in the low nibble for
    // x = 1. The intensity also serves as alpha, so they decode to all 0 and all 255.
    i4[0] = 0x0F;
    std::vector<uint8_t> rgba8(64, 0);
    // A 4x4 tile of this format takes 64 bytes: alpha and red pairs for its 16 texels in the first
    // 32, green and blue pairs in the second. Texel (1, 1) is number 5, so its pairs start at 10
    // and at 32 + 10 = 42.
    rgba8[0] = 0x11, rgba8[1] = 0x22, rgba8[32] = 0x33, rgba8[33] = 0x44;   // texel (0, 0)
    rgba8[10] = 0x80, rgba8[11] = 0x90, rgba8[42] = 0xA0, rgba8[43] = 0xB0; // texel (1, 1)
    std::vector<uint8_t> i8Two(64, 0);
    // A tile of this format is 8x4 texels of one byte, so byte 32 starts the tile to the right.
    i8Two[32] = 0x7F; // first texel of the second tile: x = 8
    std::vector<uint8_t> ci8(32, 0);
    ci8[1] = 1;
    std::vector<uint8_t> ci14(32, 0);
    // 0xC001 without its top two bits is index 1, the white entry. Keeping those bits would point
    // far beyond the two-entry palette.
    ci14[0] = 0xC0, ci14[1] = 0x01; // the top two bits are not part of the index
    // The expected values follow from widening each field to eight bits by repeating its bits. IA4
    // 0xF3 has alpha 0xF and intensity 3, giving 0xFF and 0x33. RGB5A3 with a clear top bit has
    // three bits of alpha and four per colour: 0x3F00 has alpha 3, binary 011, repeated as
    // 01101101 = 109, and red 15, which becomes 255. In the CI4 row, byte 0x10 gives the first
    // texel index 1, and entry 0xFC00 is opaque red.
    const std::vector<Case> cases = {
        {"I4 high nibble first", 8, 8, 0, i4, {}, 0, 0, {0, 0, 0, 0}},
        {"I4 low nibble second", 8, 8, 0, i4, {}, 1, 0, {255, 255, 255, 255}},
        {"I8 second tile", 16, 4, 1, i8Two, {}, 8, 0, {0x7F, 0x7F, 0x7F, 0x7F}},
        {"IA4 alpha high", 8, 4, 2, std::vector<uint8_t>(32, 0xF3), {}, 0, 0, {0x33, 0x33, 0x33, 0xFF}},
        {"IA8 alpha first", 4, 4, 3, tile({0x80, 0xFF}), {}, 0, 0, {255, 255, 255, 0x80}},
        {"RGB565 red", 4, 4, 4, tile({0xF8, 0x00}), {}, 0, 0, {255, 0, 0, 255}},
        {"RGB565 green", 4, 4, 4, tile({0x07, 0xE0}), {}, 0, 0, {0, 255, 0, 255}},
        {"RGB5A3 opaque", 4, 4, 5, tile({0x80, 0x1F}), {}, 0, 0, {0, 0, 255, 255}},
        {"RGB5A3 translucent", 4, 4, 5, tile({0x3F, 0x00}), {}, 0, 0, {255, 0, 0, 109}},
        {"RGBA8 first texel", 4, 4, 6, rgba8, {}, 0, 0, {0x22, 0x33, 0x44, 0x11}},
        {"RGBA8 texel (1,1)", 4, 4, 6, rgba8, {}, 1, 1, {0x90, 0xA0, 0xB0, 0x80}},
        {"CI4 palette", 8, 8, 8, std::vector<uint8_t>(32, 0x10), {0x801F, 0xFC00}, 0, 0, {255, 0, 0, 255}},
        {"CI8 palette", 8, 4, 9, ci8, {0x0000, 0x83E0}, 1, 0, {0, 255, 0, 255}},
        {"CI14X2 index bits", 4, 4, 10, ci14, {0x0000, 0xFFFF}, 0, 0, {255, 255, 255, 255}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        tpl::DecodedImage image = Decode(HandMade(c.width, c.height, c.format, c.texels, c.palette));
        ASSERT_EQ(image.levels.size(), 1u);
        EXPECT_TRUE(Same(c.expected, PixelOf(image, c.x, c.y)));
    }
}

// One 8x8 tile of the compressed format: four 4x4 blocks, the second in three-colour mode with transparency.
TEST(TplDecoderTest, CompressedBlocksDecodeBothModes)
{
    std::vector<uint8_t> tile(32, 0);
    // A block is two RGB565 end points and 32 bits of two-bit indices, highest bits first: 0x1B is
    // 00 01 10 11. When the first end point is the greater number, indices 2 and 3 are blends at
    // one and two thirds, so red to blue gives 170 and then 85 for red.
    const uint8_t fourColours[8] = {0xF8, 0x00, 0x00, 0x1F, 0x1B, 0x00, 0x00, 0x00};  // red > blue; row 0: 0 1 2 3
    // When the first end point is not greater, index 2 is the halfway colour, 127 here, and index
    // 3 is transparent black.
    const uint8_t threeColours[8] = {0x00, 0x1F, 0xF8, 0x00, 0xE4, 0x00, 0x00, 0x00}; // blue < red; row 0: 3 2 1 0
    std::copy(fourColours, fourColours + 8, tile.begin());
    std::copy(threeColours, threeColours + 8, tile.begin() + 8);
    tpl::DecodedImage image = Decode(HandMade(8, 8, 14, tile));

    EXPECT_TRUE(Same({255, 0, 0, 255}, PixelOf(image, 0, 0)));
    EXPECT_TRUE(Same({0, 0, 255, 255}, PixelOf(image, 1, 0)));
    EXPECT_TRUE(Same({170, 0, 85, 255}, PixelOf(image, 2, 0)));
    EXPECT_TRUE(Same({85, 0, 170, 255}, PixelOf(image, 3, 0)));
    EXPECT_TRUE(Same({0, 0, 0, 0}, PixelOf(image, 4, 0)));
    EXPECT_TRUE(Same({127, 0, 127, 255}, PixelOf(image, 5, 0)));
    EXPECT_TRUE(Same({255, 0, 0, 255}, PixelOf(image, 6, 0)));
    EXPECT_TRUE(Same({0, 0, 255, 255}, PixelOf(image, 7, 0)));
    // The third block lies at the lower left of the tile, so its first texel is (0, 4). Index 0
    // there is the first end point, opaque black.
    EXPECT_TRUE(Same({0, 0, 0, 255}, PixelOf(image, 0, 4))); // zero block: equal end points, three-colour mode
}

namespace
{
// Colours each format stores exactly, so that a written picture must decode to itself.
Rgba ExactColour(TexelFormat format, tpl::PaletteFormat palette, std::mt19937& rng)
{
    // The low n bits of the next random number. n must stay below 32 for the shift to be defined.
    auto bits = [&](uint32_t n) { return uint32_t(rng() & ((1u << n) - 1)); };
    switch (format)
    {
    case TexelFormat::I4:
    {
        // Built from the four-bit value and widened, so that encoding back to four bits loses
        // nothing.
        uint8_t v = tpl::Expand4(bits(4));
        return {v, v, v, v};
    }
    case TexelFormat::I8:
    {
        uint8_t v = uint8_t(bits(8));
        return {v, v, v, v};
    }
    case TexelFormat::IA4:
    {
        uint8_t v = tpl::Expand4(bits(4));
        // A braced list is evaluated from left to right, so the order of the random draws is fixed
        // and the picture is the same with every compiler.
        return {v, v, v, tpl::Expand4(bits(4))};
    }
    case TexelFormat::IA8:
        return tpl::FromIA8(uint16_t(bits(16)));
    case TexelFormat::RGB565:
    case TexelFormat::CMPR:
        return tpl::FromRGB565(uint16_t(bits(16)));
    case TexelFormat::RGB5A3:
        // All 16 bits are random, so opaque and translucent colours both turn up.
        return tpl::FromRGB5A3(uint16_t(bits(16)));
    case TexelFormat::RGBA8:
        return {uint8_t(bits(8)), uint8_t(bits(8)), uint8_t(bits(8)), uint8_t(bits(8))};
    case TexelFormat::CI4:
    case TexelFormat::CI8:
    case TexelFormat::CI14X2:
        // The texels are only indices, so what can be stored exactly depends on the palette's
        // format.
        switch (palette)
        {
        case tpl::PaletteFormat::IA8:
            return tpl::FromIA8(uint16_t(bits(16)));
        case tpl::PaletteFormat::RGB565:
            return tpl::FromRGB565(uint16_t(bits(16)));
        case tpl::PaletteFormat::RGB5A3:
            return tpl::FromRGB5A3(uint16_t(bits(16)));
        }
    }
    // Reached only when format or palette holds a value without a case above.
    return {};
}

// A picture of exact colours. Indexed formats draw from a small set; the compressed format gets two colours per
// 4x4 block (or one colour and transparent pixels), which its blocks hold without loss.
tpl::Picture ExactPicture(TexelFormat format, tpl::PaletteFormat palette, uint32_t width, uint32_t height)
{
    // Seeded from the size and the format, so a failing picture is the same on the next run.
    std::mt19937 rng(width * 131 + height + uint32_t(format));
    std::vector<Rgba> set;
    // Twelve colours fit even the 16 entries that a four-bit index can reach.
    for (int i = 0; i < 12; ++i)
        set.push_back(ExactColour(format, palette, rng));
    tpl::Picture p;
    p.width = width;
    p.height = height;
    p.rgba.resize(size_t(width) * height * 4);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
        {
            Rgba c;
            if (format == TexelFormat::CMPR)
            {
                // A number for the 4x4 block, unique while the picture is at most 64 blocks, or
                // 256 pixels, wide.
                uint32_t block = (y / 4) * 64 + x / 4;
                bool transparentBlock = block % 3 == 0;
                // Alternates like a chessboard, so a block mixes both of its colours unless the
                // picture's edge cuts it down to one texel.
                bool second = ((x ^ y) & 1) != 0;
                // Block 0 uses set[0] and transparent pixels, while block 1 uses set[1] and
                // set[2]. Every third block number is of the transparent kind, so both block modes
                // are exercised.
                c = transparentBlock && second ? Rgba{0, 0, 0, 0} : set[(block + (second ? 1 : 0)) % set.size()];
            }
            else if (tpl::IsPaletteFormat(format))
                c = set[(x * 7 + y * 3) % set.size()];
            else
                c = ExactColour(format, palette, rng);
            uint8_t* px = &p.rgba[(size_t(y) * width + x) * 4];
            px[0] = c.r, px[1] = c.g, px[2] = c.b, px[3] = c.a;
        }
    return p;
}
}

// Every texel format, at a size that is not a whole number of tiles: the writer's file decodes to the picture.
TEST(TplDecoderTest, EveryFormatRoundTripsThroughTheWriter)
{
    struct Case
    {
        TexelFormat format;
        tpl::PaletteFormat palette;
    };
    // The palette format affects the source colours only in the three CI rows, which between them
    // cover all three palette formats.
    const Case cases[] = {
        {TexelFormat::I4, tpl::PaletteFormat::IA8},     {TexelFormat::I8, tpl::PaletteFormat::IA8},
        {TexelFormat::IA4, tpl::PaletteFormat::IA8},    {TexelFormat::IA8, tpl::PaletteFormat::IA8},
        {TexelFormat::RGB565, tpl::PaletteFormat::IA8}, {TexelFormat::RGB5A3, tpl::PaletteFormat::IA8},
        {TexelFormat::RGBA8, tpl::PaletteFormat::IA8},  {TexelFormat::CI4, tpl::PaletteFormat::RGB5A3},
        {TexelFormat::CI8, tpl::PaletteFormat::RGB565}, {TexelFormat::CI14X2, tpl::PaletteFormat::IA8},
        {TexelFormat::CMPR, tpl::PaletteFormat::IA8},
    };
    for (const Case& c : cases)
    {
        // With the height below these make pictures of 13x7 and 32x17, so even the wider one ends
        // in a partly filled row of tiles.
        for (uint32_t size : {13u, 32u})
        {
            SCOPED_TRACE(testing::Message() << "format " << uint32_t(c.format) << " size " << size);
            tpl::Picture picture = ExactPicture(c.format, c.palette, size, size / 2 + 1);
            tpl::EncodeOptions options;
            options.format = c.format;
            options.paletteFormat = c.palette;
            std::vector<uint8_t> file;
            std::string error;
            ASSERT_TRUE(tpl::Encode(picture, options, &file, &error)) << error;
            EXPECT_EQ(file.size() % 32, 0u);
            tpl::DecodedImage image = Decode(file);
            ASSERT_EQ(image.levels.size(), 1u);
            EXPECT_EQ(image.info.palettised, tpl::IsPaletteFormat(c.format));
            // Compares whole buffers, so padding texels left in the decoded image would fail
            // through the length alone.
            EXPECT_EQ(image.levels[0].rgba, picture.rgba);
        }
    }
}

TEST(TplDecoderTest, StoredMipmapLevelsDecodeAtHalvingSizes)
{
    tpl::Picture picture;
    picture.width = 16;
    picture.height = 4;
    // One colour throughout, so averaging neighbours for the smaller levels leaves it unchanged
    // and every level has a known value.
    for (uint32_t i = 0; i < 16 * 4; ++i)
        for (uint8_t v : {uint8_t(200), uint8_t(100), uint8_t(50), uint8_t(255)})
            picture.rgba.push_back(v);
    tpl::EncodeOptions options;
    options.levels = 5;
    std::vector<uint8_t> file;
    std::string error;
    ASSERT_TRUE(tpl::Encode(picture, options, &file, &error)) << error;

    tpl::DecodedImage image = Decode(file);
    ASSERT_EQ(image.levels.size(), 5u);
    // Each side halves until it reaches 1 and stays there: the height is down to 1 at the third
    // level while the width goes on shrinking.
    const uint32_t widths[] = {16, 8, 4, 2, 1}, heights[] = {4, 2, 1, 1, 1};
    for (uint32_t level = 0; level < 5; ++level)
    {
        EXPECT_EQ(image.levels[level].width, widths[level]);
        EXPECT_EQ(image.levels[level].height, heights[level]);
        // Reads the last pixel of the level, which lies in its far corner.
        EXPECT_TRUE(Same({200, 100, 50, 255}, PixelOf(image, widths[level] - 1, heights[level] - 1, level)));
    }

    options.levels = 6; // 16 wide allows five levels
    EXPECT_FALSE(tpl::Encode(picture, options, &file, &error));
}

TEST(TplDecoderTest, WriterRefusesMoreColoursThanAPaletteHolds)
{
    // An RGBA8 picture draws every pixel at random, so its 64 pixels hold far more colours than
    // the 16 that a CI4 palette can index.
    tpl::Picture picture = ExactPicture(TexelFormat::RGBA8, tpl::PaletteFormat::IA8, 8, 8);
    tpl::EncodeOptions options;
    options.format = TexelFormat::CI4;
    std::vector<uint8_t> file;
    std::string error;
    EXPECT_FALSE(tpl::Encode(picture, options, &file, &error));
    EXPECT_NE(error.find("too many colours"), std::string::npos);
}

// Damaged files are refused with a log line; none of them may read outside the file (run under ASan).
TEST(TplDecoderTest, DamagedFilesAreRefused)
{
    // An 8x8 picture in this format is four tiles of 64 bytes, exactly 256, so losing one byte
    // already truncates it.
    const std::vector<uint8_t> rgba8 = HandMade(8, 8, 6, std::vector<uint8_t>(256, 0x55));
    // Every texel has index 1, the highest that the two-entry palette allows.
    const std::vector<uint8_t> ci8 = HandMade(8, 4, 9, std::vector<uint8_t>(32, 1), {0x8000, 0xFFFF});
    struct Case
    {
        const char* name;
        std::vector<uint8_t> base;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    // Offsets such as 0xFFFFFFF0 would wrap if a size were added in 32 bits. Format 7 falls
    // between RGBA8 at 6 and CI4 at 8. An 8x8 image has at most four levels, so 12 is impossible
    // by size, whereas 3 is possible but the file has no texels for the smaller levels. The
    // palette moved to two bytes before the end has room for only one of its two entries.
    const std::vector<Case> cases = {
        {"shorter than the header", rgba8, [](std::vector<uint8_t>& f) { f.resize(8); }},
        {"wrong version", rgba8, [](std::vector<uint8_t>& f) { f[0] = 0x12; }},
        {"no image", rgba8, [](std::vector<uint8_t>& f) { PutBE32(f, 4, 0); }},
        {"descriptor table past the end", rgba8, [](std::vector<uint8_t>& f) { PutBE32(f, 8, 0xFFFFFFF0); }},
        {"image header past the end", rgba8, [](std::vector<uint8_t>& f) { PutBE32(f, 0x0C, uint32_t(f.size()) - 8); }},
        {"zero width", rgba8, [](std::vector<uint8_t>& f) { PutBE16(f, kImageHeader + 2, 0); }},
        {"absurd size", rgba8,
         [](std::vector<uint8_t>& f) {
             PutBE16(f, kImageHeader, 0xFFFF);
             PutBE16(f, kImageHeader + 2, 0xFFFF);
         }},
        {"unknown format", rgba8, [](std::vector<uint8_t>& f) { PutBE32(f, kImageHeader + 4, 7); }},
        {"texel data past the end", rgba8, [](std::vector<uint8_t>& f) { PutBE32(f, kImageHeader + 8, 0xFFFFFF00); }},
        {"truncated texels", rgba8, [](std::vector<uint8_t>& f) { f.pop_back(); }},
        {"more mipmaps than the size allows", rgba8, [](std::vector<uint8_t>& f) { f[kImageHeader + 0x22] = 12; }},
        {"mipmaps past the end", rgba8, [](std::vector<uint8_t>& f) { f[kImageHeader + 0x22] = 3; }},
        {"indexed without a palette", ci8, [](std::vector<uint8_t>& f) { PutBE32(f, 0x10, 0); }},
        {"empty palette", ci8, [](std::vector<uint8_t>& f) { PutBE16(f, kPaletteHeader, 0); }},
        {"palette past the end", ci8,
         [](std::vector<uint8_t>& f) { PutBE32(f, kPaletteHeader + 8, uint32_t(f.size()) - 2); }},
        {"unknown palette format", ci8, [](std::vector<uint8_t>& f) { PutBE32(f, kPaletteHeader + 4, 3); }},
        {"index past the palette", ci8, [](std::vector<uint8_t>& f) { f[kTexelData + 5] = 2; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> file = c.base;
        // Applied before the copy below, since some cases change the file's length and the copy
        // must match the new one.
        c.damage(file);
        // An exact-size copy, so that any read past the end is caught.
        std::unique_ptr<uint8_t[]> exact(new uint8_t[file.size()]);
        std::copy(file.begin(), file.end(), exact.get());
        tpl::DecodedImage image;
        // Output is captured around this one call, so the line found below comes from this case;
        // the capture is ended before the next case starts another.
        testing::internal::CaptureStdout();
        EXPECT_FALSE(tpl::DecodeImage(exact.get(), file.size(), &image, "damaged.tex"));
        EXPECT_NE(testing::internal::GetCapturedStdout().find("Texture 'damaged.tex' refused"), std::string::npos);
    }
}
