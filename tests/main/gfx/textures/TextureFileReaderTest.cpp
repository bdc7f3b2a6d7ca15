#include "main/gfx/textures/TextureFileReader.h"

#include "libs/vantoFormats/TplDecoder.h"
#include "libs/vantoFormats/TplEncoder.h"

#include <gtest/gtest.h>

namespace
{
// An 8 x 4 picture of two colours in the given texel format.
std::vector<uint8_t> TwoColourFile(tpl::TexelFormat format)
{
    tpl::Picture picture;
    picture.width = 8;
    picture.height = 4;
    for (uint32_t i = 0; i < picture.width * picture.height; ++i)
        picture.rgba.insert(picture.rgba.end(), {uint8_t(i % 2 ? 255 : 0), 40, 80, 255});
    tpl::EncodeOptions options;
    options.format = format;
    std::vector<uint8_t> file;
    std::string error;
    EXPECT_TRUE(tpl::Encode(picture, options, &file, &error)) << error;
    return file;
}

// An indexed file whose first texel names an entry past its two-colour palette.
std::vector<uint8_t> IndexPastPalette()
{
    std::vector<uint8_t> file = TwoColourFile(tpl::TexelFormat::CI8);
    tpl::ImageInfo info;
    EXPECT_TRUE(tpl::ReadImageInfo(file.data(), file.size(), &info, "fixture"));
    file[info.dataOffset] = 200;
    return file;
}

// Where no pixels are kept the reader gives the size alone, and must refuse exactly the files a full decode refuses.
TEST(TextureFileReaderTest, WithoutPixelsRefusesWhatTheDecodeRefuses)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> file;
        bool readable;
    };
    std::vector<uint8_t> cut = TwoColourFile(tpl::TexelFormat::RGBA8);
    cut.resize(cut.size() - 1);
    const Case cases[] = {
        {"direct colour", TwoColourFile(tpl::TexelFormat::RGBA8), true},
        {"indexed", TwoColourFile(tpl::TexelFormat::CI8), true},
        {"index past the palette", IndexPastPalette(), false},
        {"texels cut short", cut, false},
        {"not a texture", std::vector<uint8_t>(64, 'x'), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        host::TextureImage full;
        host::TextureImage sized;
        const auto size = static_cast<uint32_t>(c.file.size());
        EXPECT_EQ(c.readable, ReadTextureFile(c.file.data(), size, true, full));
        EXPECT_EQ(c.readable, ReadTextureFile(c.file.data(), size, false, sized));
        if (!c.readable)
            continue;
        EXPECT_EQ(8u, sized.width);
        EXPECT_EQ(4u, sized.height);
        EXPECT_TRUE(sized.levels.empty());
        ASSERT_EQ(1u, full.levels.size());
        EXPECT_EQ(8u * 4 * 4, full.levels[0].size());
    }
}
}
