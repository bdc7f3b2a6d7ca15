/*
 * Tests the YCbCr to RGB conversion in two stages. The single-pixel function is held against a
 * floating-point formula, then serves as the reference for whole 4:2:0 pictures. The picture tests
 * use row pitches wider than the pixels and a filler byte to catch writes past a row's end.
 */
#include "main/video/YCbCrToRgb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace
{
// Channels 0, 1 and 2 are red, green and blue. The clamp matters at the ends: y 0 with neutral
// chroma gives about -18.6, which must read as 0.
double Expected(int channel, int y, int cb, int cr)
{
    double luma = 1.164 * (y - 16);
    double value = channel == 0   ? luma + 1.596 * (cr - 128)
                   : channel == 1 ? luma - 0.391 * (cb - 128) - 0.813 * (cr - 128)
                                  : luma + 2.018 * (cb - 128);
    return std::clamp(value, 0.0, 255.0);
}

TEST(YCbCrToRgbTest, FollowsTheStudioRangeConversionEverywhere)
{
    // Steps of 5 and 15 both divide 255, so the loops reach 0 and 255 themselves, where clamping
    // is at work.
    for (int y = 0; y < 256; y += 5)
        for (int cb = 0; cb < 256; cb += 15)
            for (int cr = 0; cr < 256; cr += 15)
            {
                uint8_t rgb[3];
                YCbCrToRgb(static_cast<uint8_t>(y), static_cast<uint8_t>(cb), static_cast<uint8_t>(cr), rgb);
                // The tolerance leaves room for rounding: y 235 with neutral chroma is 254.916
                // here, while the function returns whole numbers.
                for (int c = 0; c < 3; ++c)
                    ASSERT_NEAR(Expected(c, y, cb, cr), rgb[c], 1.5) << y << " " << cb << " " << cr << " " << c;
            }
    struct Known
    {
        uint8_t y, cb, cr, r, g, b;
    };
    // Black and white must come out exact, without the tolerance allowed above.
    for (const Known& k : {Known{16, 128, 128, 0, 0, 0}, Known{235, 128, 128, 255, 255, 255}})
    {
        uint8_t rgb[3];
        YCbCrToRgb(k.y, k.cb, k.cr, rgb);
        EXPECT_EQ(k.r, rgb[0]);
        EXPECT_EQ(k.g, rgb[1]);
        EXPECT_EQ(k.b, rgb[2]);
    }
}

TEST(YCbCrToRgbTest, PictureSharesEachChromaSampleByTwoByTwoPixels)
{
    const unsigned int width = 4, height = 2;
    std::vector<uint8_t> y = {16, 235, 16, 235, 235, 16, 235, 16};
    // One chroma row serves both picture rows: columns 0 and 1 take the first sample, columns 2
    // and 3 the second.
    std::vector<uint8_t> cb = {128, 240};
    std::vector<uint8_t> cr = {240, 128};
    // Each row is 16 bytes of pixels and 4 of padding, so two rows fill 40 bytes.
    std::vector<uint8_t> rgba(width * height * 4 + 8, 0xAB);
    ConvertYCbCr420ToRgba(y.data(), width, cb.data(), cr.data(), 2, width, height, rgba.data(), width * 4 + 4);
    for (unsigned int row = 0; row < height; ++row)
        for (unsigned int column = 0; column < width; ++column)
        {
            uint8_t expected[3];
            YCbCrToRgb(y[row * width + column], cb[column / 2], cr[column / 2], expected);
            const uint8_t* pixel = &rgba[row * (width * 4 + 4) + column * 4];
            EXPECT_EQ(expected[0], pixel[0]);
            EXPECT_EQ(expected[2], pixel[2]);
            EXPECT_EQ(255, pixel[3]);
        }
    EXPECT_EQ(0xAB, rgba[width * 4]); // the row padding is left alone
}

// Whole rows go eight pixels at a time where they can and the rest one by one: every byte, any value, any width,
// matches the single-pixel conversion.
TEST(YCbCrToRgbTest, PicturesOfAnyWidthMatchThePixelConversionEverywhere)
{
    // The fixed seed repeats the same bytes on every run, so a failure can be reproduced.
    std::mt19937 random(7);
    // Widths below, at and just past eight reach both paths and the change between them; 37 is
    // four groups of eight and five single pixels.
    for (unsigned int width : {1u, 7u, 8u, 9u, 16u, 37u, 640u})
    {
        // Odd sizes round up: five rows need three chroma rows, and width 37 needs 19 chroma
        // samples, the last serving one column.
        const unsigned int height = 5, chromaWidth = (width + 1) / 2, chromaPitch = chromaWidth + 3;
        const unsigned int yPitch = width + 5, rgbaPitch = width * 4 + 8;
        std::vector<uint8_t> y(yPitch * height), cb(chromaPitch * 3), cr(chromaPitch * 3);
        for (std::vector<uint8_t>* plane : {&y, &cb, &cr})
            for (uint8_t& value : *plane)
                value = static_cast<uint8_t>(random());
        std::vector<uint8_t> rgba(rgbaPitch * height, 0xAB);
        ConvertYCbCr420ToRgba(y.data(), static_cast<int>(yPitch), cb.data(), cr.data(), static_cast<int>(chromaPitch),
                              width, height, rgba.data(), static_cast<int>(rgbaPitch));
        int wrong = 0;
        for (unsigned int row = 0; row < height; ++row)
            for (unsigned int column = 0; column < width; ++column)
            {
                uint8_t expected[3];
                const unsigned int chroma = (row / 2) * chromaPitch + column / 2;
                YCbCrToRgb(y[row * yPitch + column], cb[chroma], cr[chroma], expected);
                const uint8_t* pixel = &rgba[row * rgbaPitch + column * 4];
                // Counting wrong pixels gives one failure per width instead of up to 3200 at width
                // 640.
                wrong +=
                    expected[0] != pixel[0] || expected[1] != pixel[1] || expected[2] != pixel[2] || pixel[3] != 255;
            }
        EXPECT_EQ(0, wrong) << "width " << width;
        EXPECT_EQ(0xAB, rgba[width * 4]) << "width " << width;
    }
}
}
