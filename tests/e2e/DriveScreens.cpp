/*
 * Judges a captured picture by counting pixels against fixed brightness limits, within regions set
 * as fractions of its width and height so that they scale with it. An empty picture gives zero or
 * false throughout.
 */
#include "DriveScreens.h"

#include <cstddef>

namespace drivescreens
{
namespace
{
// Rows are packed at three bytes a pixel; callers must keep x and y inside the picture.
const unsigned char* Pixel(const Picture& picture, int x, int y)
{
    return &picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3];
}

bool Dark(const unsigned char* p) { return p[0] + p[1] + p[2] < 30; }
bool White(const unsigned char* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }
}

int TextLines(const Picture& picture)
{
    int lines = 0;
    bool inLine = false;
    for (int y = picture.height / 5; y < picture.height * 4 / 5; ++y)
    {
        bool bright = false;
        // Red alone decides, so yellow text counts as well as white.
        for (int x = 0; x < picture.width && !bright; ++x)
            bright = Pixel(picture, x, y)[0] > 200;
        // Only a line's first bright row counts: dark, bright, bright, dark, bright gives 2.
        lines += bright && !inLine ? 1 : 0;
        inLine = bright;
    }
    return lines;
}

double DarkShare(const Picture& picture)
{
    int dark = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            dark += Dark(Pixel(picture, x, y)) ? 1 : 0;
    return picture.width > 0 ? static_cast<double>(dark) / (picture.width * picture.height) : 0.0;
}

bool MostlyBlack(const Picture& picture) { return DarkShare(picture) >= 0.9; }

bool WordsAtTheCentre(const Picture& picture)
{
    int white = 0, all = 0;
    for (int y = picture.height * 2 / 5; y < picture.height / 2; ++y)
        for (int x = picture.width * 7 / 20; x < picture.width * 13 / 20; ++x)
        {
            white += White(Pixel(picture, x, y)) ? 1 : 0;
            ++all;
        }
    // At 640x480 the region holds 9216 pixels, so 92 must be white.
    return all > 0 && white >= all / 100;
}

bool ShowsTheWaitSign(const Picture& picture)
{
    int dark = 0, white = 0, all = 0;
    for (int y = picture.height / 4; y < picture.height * 11 / 20; ++y)
        for (int x = picture.width / 5; x < picture.width * 4 / 5; ++x)
        {
            dark += Dark(Pixel(picture, x, y)) ? 1 : 0;
            white += White(Pixel(picture, x, y)) ? 1 : 0;
            ++all;
        }
    // At 640x480, of 55296 pixels 47001 must be dark and 276 white; the rest may be the letters'
    // grey edges.
    return all > 0 && dark >= all * 85 / 100 && white >= all / 200;
}
}
