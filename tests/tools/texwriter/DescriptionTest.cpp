/*
 * Parses short picture descriptions held in strings and checks the options, the pixels and the
 * error messages that come out. Commands paint in order onto one canvas, so an expected pixel
 * depends on what was painted beneath it earlier. Text is judged by the extent of its ink rather
 * than by exact pixels, and faulty descriptions by a fragment of their message.
 */
#include "texwriter/Description.h"

#include <gtest/gtest.h>

namespace
{
struct Pixel
{
    uint8_t r, g, b, a;
    bool operator==(const Pixel& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// Rows are stored top down without padding, four bytes a pixel: (31, 3) in a picture 40 wide
// starts at byte (3 * 40 + 31) * 4 = 604. The position is not checked, so it must lie inside the
// picture.
Pixel At(const tpl::Picture& p, uint32_t x, uint32_t y)
{
    const uint8_t* px = &p.rgba[(size_t(y) * p.width + x) * 4];
    return {px[0], px[1], px[2], px[3]};
}

// A function that returns a value cannot use ASSERT, so after a failed parse the test goes on with
// whatever d holds.
texwriter::Description ParseDescription(const std::string& text)
{
    texwriter::Description d;
    std::string error;
    EXPECT_TRUE(texwriter::ParseDescription(text, &d, &error)) << error;
    return d;
}
}

TEST(DescriptionTest, CommandsPaintThePicture)
{
    texwriter::Description d = ParseDescription("# a comment\n"
                                                "size 40 20\n"
                                                "format ci8\n"
                                                "palette rgb565\n"
                                                "mipmaps 2\n"
                                                "gradient horizontal #000000 #ff0000\n"
                                                "border 1 #00ff00\n"
                                                "rect 10 5 4 4 #0000ff80\n"
                                                "polygon #ffff00 30 2 38 2 30 10\n"
                                                "gradient vertical #00000000 #0000ff40 30 10 2 5\n");
    EXPECT_EQ(d.options.format, tpl::TexelFormat::CI8);
    EXPECT_EQ(d.options.paletteFormat, tpl::PaletteFormat::RGB565);
    EXPECT_EQ(d.options.levels, 2u);
    // These stop the test on a wrong size, since the reads below would then leave the pixel
    // buffer.
    ASSERT_EQ(d.picture.width, 40u);
    ASSERT_EQ(d.picture.height, 20u);
    EXPECT_TRUE(At(d.picture, 0, 10) == (Pixel{0, 255, 0, 255})); // border
    // The ends of the gradient fall on the first and last columns: column 1 has 255 * 1 / 39 =
    // 6.5, rounded to 7, and column 38 has 248. The doubled parentheses keep the commas in the
    // braces from splitting the macro's argument.
    EXPECT_TRUE(At(d.picture, 1, 1) == (Pixel{7, 0, 0, 255}));    // gradient, second column of 40
    EXPECT_TRUE(At(d.picture, 38, 1) == (Pixel{248, 0, 0, 255}));
    // Column 11 has red 255 * 11 / 39 = 72; blue at alpha 128 leaves 72 * 127 / 255 = 36 of it and
    // adds 128.
    EXPECT_TRUE(At(d.picture, 11, 6) == (Pixel{36, 0, 128, 255})); // red 72 half-covered by blue
    // The triangle: inside its corner, not across its long side.
    EXPECT_TRUE(At(d.picture, 31, 3) == (Pixel{255, 255, 0, 255}));
    // The long side runs along x + y = 40, and 36 + 8 lies beyond it, where the red gradient has
    // no green.
    EXPECT_EQ(At(d.picture, 36, 8).g, 0);
    // A gradient over a rectangle sets its own pixels only, from its first row to its last.
    EXPECT_TRUE(At(d.picture, 30, 10) == (Pixel{0, 0, 0, 0}));
    // The rectangle covers columns 30 and 31 and rows 10 to 14, so this is its last row, with the
    // end colour in full. Alpha 0x40 = 64 replaces the opaque ground instead of blending with it.
    EXPECT_TRUE(At(d.picture, 31, 14) == (Pixel{0, 0, 255, 64}));
    EXPECT_EQ(At(d.picture, 32, 14).a, 255);
}

// Captions are DejaVu, as the menus print, accents, descenders and all: the capitals' tops sit at the y given,
// a descender reaches below the line, an accent above the capitals.
TEST(DescriptionTest, TextIsDrawnInTheMenusFaces)
{
    // First and last rows with ink, or -1 for both if there is none. The alpha threshold leaves
    // out the faint edges of smoothed letters.
    auto inkRows = [](const tpl::Picture& p) {
        std::pair<int, int> rows{-1, -1};
        for (uint32_t y = 0; y < p.height; ++y)
            for (uint32_t x = 0; x < p.width; ++x)
                if (At(p, x, y).a > 128)
                {
                    rows.first = rows.first < 0 ? int(y) : rows.first;
                    rows.second = int(y);
                }
        return rows;
    };
    const auto capitals = inkRows(ParseDescription("size 64 64\ntext 2 20 20 #ffffff HE\n").picture);
    EXPECT_EQ(capitals.first, 20);
    // 0.73 * 20 is about 14.6 rows, which from row 20 ends near row 34.
    EXPECT_NEAR(capitals.second, 34, 1) << "DejaVu's capitals stand about 0.73 of the size";
    EXPECT_GT(inkRows(ParseDescription("size 64 64\ntext 2 20 20 #ffffff Hg\n").picture).second, capitals.second + 2);
    EXPECT_LT(inkRows(ParseDescription("size 64 64\nbold 2 20 20 #ffffff \xC3\x89\n").picture).first, 18);
    // Centred lines each centre on the middle; a bold line is wider than the plain one.
    const tpl::Picture plain = ParseDescription("size 120 64\ntext center 4 20 #ffffff MMM\n").picture;
    const tpl::Picture bold = ParseDescription("size 120 64\nbold center 4 20 #ffffff MMM\n").picture;
    auto inkColumns = [](const tpl::Picture& p) {
        int first = -1, last = -1;
        for (uint32_t x = 0; x < p.width; ++x)
            for (uint32_t y = 0; y < p.height; ++y)
                if (At(p, x, y).a > 128)
                {
                    first = first < 0 ? int(x) : first;
                    last = int(x);
                }
        return std::make_pair(first, last);
    };
    const auto plainColumns = inkColumns(plain), boldColumns = inkColumns(bold);
    // First plus last is twice the middle, so 120 means centred on column 60, and the tolerance of
    // 3 allows a shift of 1.5 columns.
    EXPECT_NEAR(plainColumns.first + plainColumns.second, 120, 3);
    EXPECT_GT(boldColumns.second - boldColumns.first, plainColumns.second - plainColumns.first);
}

TEST(DescriptionTest, MistakesNameTheirLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"fill #ffffff\n", "line 1: size must come before drawing"},
        {"size 8 8\nfill #fffff\n", "line 2: fill needs a colour"},
        {"size 0 8\n", "line 1: size needs a width and height from 1 to 1024"},
        {"size 8 2000\n", "line 1: size needs"},
        {"size 8 8\nformat rgb9\n", "line 2: unknown texel format"},
        {"size 8 8\n\nswirl 3\n", "line 3: unknown command 'swirl'"},
        {"size 8 8\ntext 1 1 0 #ffffff hi\n", "line 2: text needs"},
        {"size 8 8\nbold center 1 #ffffff hi\n", "line 2: bold needs"},
        {"size 8 8\npolygon #ffffff 1 1 2 2\n", "line 2: polygon needs"},
        {"size 8 8\npolygon #ffffff 1 1 2 2 3 x\n", "line 2: polygon needs"},
        {"size 8 8\ngradient vertical #000000 #ffffff 1 1 2\n", "line 2: gradient needs"},
        {"format rgba8\n", "no size given"},
    };
    for (const auto& c : cases)
    {
        texwriter::Description d;
        std::string error;
        EXPECT_FALSE(texwriter::ParseDescription(c.first, &d, &error)) << c.first;
        EXPECT_NE(error.find(c.second), std::string::npos) << error;
    }
}
