/*
 * Writes a small picture with libpng, compares what ReadPng makes of it byte for byte, then puts
 * plain text at the same path and expects a refusal.
 */
#include "texwriter/PngReader.h"

#include "support/host/TestHost.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <fstream>

// A PNG comes back as its RGBA pixels; a file that is no PNG is refused with a reason.
TEST(PngReaderTest, ReadsAnyPngAsRgba)
{
    const std::string path = std::string(testhost::ScratchDir()) + "/picture.png";
    // Two rows of three pixels. The one with alpha 0 keeps its blue, so colours must come back
    // without being multiplied by alpha.
    const uint8_t pixels[2 * 3 * 4] = {255, 0,  0,  255, 0,  255, 0,  128, 0,  0,  255, 0,
                                       10,  20, 30, 255, 40, 50,  60, 255, 70, 80, 90,  255};
    png_image image;
    // libpng's simplified interface needs the structure zeroed and its version set before the
    // first call.
    memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = 3;
    image.height = 2;
    image.format = PNG_FORMAT_RGBA;
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, pixels, 0, nullptr));

    tpl::Picture picture;
    std::string error;
    ASSERT_TRUE(texwriter::ReadPng(path, &picture, &error)) << error;
    EXPECT_EQ(picture.width, 3u);
    EXPECT_EQ(picture.height, 2u);
    EXPECT_EQ(picture.rgba, std::vector<uint8_t>(pixels, pixels + sizeof(pixels)));

    std::ofstream(path) << "not a picture";
    EXPECT_FALSE(texwriter::ReadPng(path, &picture, &error));
    EXPECT_FALSE(error.empty());
}
