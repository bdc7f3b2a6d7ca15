#include "Picture.h"

#include <algorithm>
#include <cmath>

namespace videogen
{
namespace
{
struct YCbCr
{
    uint8_t y, cb, cr;
};

// Studio-range BT.601, the range the game's conversion expects.
YCbCr FromRgb(double r, double g, double b)
{
    double y = 16 + (65.481 * r + 128.553 * g + 24.966 * b) / 255.0;
    double cb = 128 + (-37.797 * r - 74.203 * g + 112.0 * b) / 255.0;
    double cr = 128 + (112.0 * r - 93.786 * g - 18.214 * b) / 255.0;
    auto clamp = [](double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 16L, 240L)); };
    return {clamp(y), clamp(cb), clamp(cr)};
}
}

void DrawPicture(const Look& look, int width, int height, int frame, int count, std::vector<uint8_t>& yuv)
{
    int chromaWidth = (width + 1) / 2;
    int chromaHeight = (height + 1) / 2;
    yuv.assign(static_cast<size_t>(width) * height + 2 * static_cast<size_t>(chromaWidth) * chromaHeight, 0);
    uint8_t* yPlane = yuv.data();
    uint8_t* cbPlane = yPlane + static_cast<size_t>(width) * height;
    uint8_t* crPlane = cbPlane + static_cast<size_t>(chromaWidth) * chromaHeight;

    int barX = count > 1 ? frame * (width - 40) / (count - 1) : 0;
    const YCbCr one{235, 128, 128}, zero{16, 128, 128};
    const YCbCr bar = FromRgb(240, 240, 240);
    for (int row = 0; row < height; ++row)
    {
        double shade = 0.45 + 0.55 * row / height;
        const YCbCr background = FromRgb(look.red * shade, look.green * shade, look.blue * shade);
        bool barRow = row > height - 80;
        for (int column = 0; column < width; ++column)
        {
            const YCbCr* pixel = &background;
            if (row < kNumberBlockHeight)
                pixel = ((frame >> (column * kNumberBits / width)) & 1) ? &one : &zero;
            else if (barRow && column >= barX && column < barX + 40)
                pixel = &bar;
            yPlane[row * width + column] = pixel->y;
            if (row % 2 == 0 && column % 2 == 0)
            {
                cbPlane[(row / 2) * chromaWidth + column / 2] = pixel->cb;
                crPlane[(row / 2) * chromaWidth + column / 2] = pixel->cr;
            }
        }
    }
}
}
