// The main menu's five buttons each carry their own picture on their plate, so a player sees what each leads to
// without highlighting it.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Where each resting plate lays its picture (left, top and side on the 1707 x 960 screen).
struct PicturePlace
{
    const char* button;
    float left, top;
};
const float kPictureSide = 80.0f;
const PicturePlace kPictures[] = {{"academy", 360, 703},
                                  {"sing", 560, 713},
                                  {"quick play", 813, 733},
                                  {"achievements", 1066, 713},
                                  {"options", 1266, 703}};

// The near-white pixels of a picture's square, row by row from its top left.
std::vector<bool> WhiteMask(const Picture& picture, const PicturePlace& place)
{
    const int left = static_cast<int>(place.left * picture.width / 1707.0f);
    const int top = static_cast<int>(place.top * picture.height / 960.0f);
    const int width = static_cast<int>(kPictureSide * picture.width / 1707.0f);
    const int height = static_cast<int>(kPictureSide * picture.height / 960.0f);
    std::vector<bool> mask;
    for (int y = top; y < top + height; ++y)
    {
        for (int x = left; x < left + width; ++x)
        {
            const unsigned char* p = &picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3];
            mask.push_back(p[0] > 200 && p[1] > 200 && p[2] > 200);
        }
    }
    return mask;
}

size_t Count(const std::vector<bool>& mask, const std::vector<bool>& other, bool differing)
{
    size_t n = 0;
    for (size_t i = 0; i < mask.size(); ++i)
        n += differing ? mask[i] != other[i] : mask[i];
    return n;
}
}

TEST(MainMenuTest, EveryButtonShowsItsOwnPicture)
{
    const CapturedRun captured =
        RunDebugCapturing("mainmenu", "-jumpToScreen TitleScreen -autoPlay autotest/mainmenu.lua", 700, 500);
    EXPECT_EQ(captured.run.status, 0) << captured.run.output;
    const Picture& picture = captured.picture;
    ASSERT_GT(picture.width, 0) << "frame 500 was written";

    // A plain plate, resting blue or highlighted orange, has no white; each picture covers a fair share of its
    // square, and no two buttons show the same shape.
    std::vector<std::vector<bool>> masks;
    for (const PicturePlace& place : kPictures)
    {
        masks.push_back(WhiteMask(picture, place));
        EXPECT_GT(Count(masks.back(), masks.back(), false), masks.back().size() / 8) << place.button;
    }
    for (size_t a = 0; a < masks.size(); ++a)
    {
        for (size_t b = a + 1; b < masks.size(); ++b)
            EXPECT_GT(Count(masks[a], masks[b], true), masks[a].size() / 10)
                << kPictures[a].button << " and " << kPictures[b].button;
    }
}
