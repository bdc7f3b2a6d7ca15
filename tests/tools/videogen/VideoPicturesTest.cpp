// The sample videos' pictures as videogen makes them, before encoding.
#include "videogen/Picture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace
{
const char kFonts[] = "/usr/share/fonts/truetype/dejavu";
const int kWidth = 320, kHeight = 240, kFps = 30;

std::vector<uint8_t> Luma(const videogen::PictureMaker& maker, int frame)
{
    std::vector<uint8_t> yuv;
    maker.Draw(frame, yuv);
    return std::vector<uint8_t>(yuv.begin(), yuv.begin() + kWidth * kHeight);
}

// The largest change of luma between two pictures over a band of rows.
int LargestChange(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int fromRow, int toRow)
{
    int largest = 0;
    for (int i = fromRow * kWidth; i < toRow * kWidth; ++i)
        largest = std::max(largest, std::abs(int(a[size_t(i)]) - int(b[size_t(i)])));
    return largest;
}
}

// Behind a song the picture moves in the middle and keeps still where the lyric lines are printed; the song's
// title shows over its first seconds only.
TEST(VideoPicturesTest, ABackdropMovesOnlyBetweenTheLyricRowsAndShowsItsTitleAtTheStart)
{
    videogen::Look look;
    look.colour = {242, 166, 90};
    look.second = {107, 45, 92};
    look.title = "Morning Scale";
    const int frames = 20 * kFps;
    const videogen::PictureMaker maker(look, kWidth, kHeight, kFps, frames, kFonts);
    const std::vector<uint8_t> atTitle = Luma(maker, 2 * kFps);
    const std::vector<uint8_t> later = Luma(maker, 12 * kFps);
    const std::vector<uint8_t> laterStill = Luma(maker, 16 * kFps);
    // A row is 2 of the 480 the constants count; the soft edge of the band is left out.
    const int top = (videogen::kLyricRowsTop - 24) / 2, bottom = (videogen::kLyricRowsBottom + 24) / 2;
    EXPECT_GT(LargestChange(later, laterStill, top + 12, bottom - 12), 8) << "the middle moves";
    EXPECT_LE(LargestChange(later, laterStill, 0, top), 6) << "the top lyric rows keep still";
    EXPECT_LE(LargestChange(later, laterStill, bottom, kHeight), 6) << "the bottom lyric rows keep still";
    // The title: white letters on its row while it shows, gone once it has faded.
    const int titleRow = videogen::kTitleRow * kHeight / 480;
    int white = 0, whiteLater = 0;
    for (int i = (titleRow - 10) * kWidth; i < (titleRow + 10) * kWidth; ++i)
    {
        white += atTitle[size_t(i)] > 225;
        whiteLater += later[size_t(i)] > 225;
    }
    EXPECT_GT(white, 200);
    EXPECT_EQ(whiteLater, 0);

    // A title too long for the picture at the usual size is set smaller, whole.
    look.title = "Three Voices in the Night and All Day Long";
    const std::vector<uint8_t> longTitle =
        Luma(videogen::PictureMaker(look, kWidth, kHeight, kFps, frames, kFonts), 60);
    int leftmost = kWidth, rightmost = -1;
    for (int y = titleRow - 10; y < titleRow + 10; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (longTitle[size_t(y * kWidth + x)] > 225)
            {
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
            }
    EXPECT_GT(leftmost, kWidth / 40);
    EXPECT_LT(rightmost, kWidth - kWidth / 40);
    EXPECT_GT(rightmost - leftmost, kWidth / 2);
}

TEST(VideoPicturesTest, TheTestPatternCarriesItsFrameNumber)
{
    videogen::Look look;
    look.kind = videogen::Look::Kind::kNumbered;
    const videogen::PictureMaker maker(look, kWidth, kHeight, kFps, 1000, kFonts);
    for (int frame : {0, 1, 300, 999})
    {
        const std::vector<uint8_t> luma = Luma(maker, frame);
        int number = 0;
        for (int bit = 0; bit < videogen::kNumberBits; ++bit)
            if (luma[size_t(20 * kWidth + (2 * bit + 1) * kWidth / (2 * videogen::kNumberBits))] > 128)
                number |= 1 << bit;
        EXPECT_EQ(number, frame);
    }
}
