#include "main/video/YCbCrToRgb.h"

namespace
{
// The conversion's factors in 8.8 fixed point.
constexpr int kLuma = 298;      // 1.164
constexpr int kCrToRed = 409;   // 1.596
constexpr int kCbToGreen = 100; // 0.391
constexpr int kCrToGreen = 208; // 0.813
constexpr int kCbToBlue = 516;  // 2.018
constexpr int kRound = 128;

inline uint8_t Clamp8(int value) { return static_cast<uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value)); }
}

void YCbCrToRgb(uint8_t y, uint8_t cb, uint8_t cr, uint8_t rgb[3])
{
    int luma = kLuma * (y - 16) + kRound;
    int u = cb - 128;
    int v = cr - 128;
    rgb[0] = Clamp8((luma + kCrToRed * v) >> 8);
    rgb[1] = Clamp8((luma - kCbToGreen * u - kCrToGreen * v) >> 8);
    rgb[2] = Clamp8((luma + kCbToBlue * u) >> 8);
}

void ConvertYCbCr420ToRgba(const uint8_t* yPlane, int yPitch, const uint8_t* cbPlane, const uint8_t* crPlane,
                           int chromaPitch, unsigned int width, unsigned int height, uint8_t* rgba, int rgbaPitch)
{
    for (unsigned int row = 0; row < height; ++row)
    {
        const uint8_t* ys = yPlane + row * yPitch;
        const uint8_t* cbs = cbPlane + (row / 2) * chromaPitch;
        const uint8_t* crs = crPlane + (row / 2) * chromaPitch;
        uint8_t* out = rgba + row * rgbaPitch;
        for (unsigned int column = 0; column < width; ++column)
        {
            int u = cbs[column / 2] - 128;
            int v = crs[column / 2] - 128;
            int luma = kLuma * (ys[column] - 16) + kRound;
            out[0] = Clamp8((luma + kCrToRed * v) >> 8);
            out[1] = Clamp8((luma - kCbToGreen * u - kCrToGreen * v) >> 8);
            out[2] = Clamp8((luma + kCbToBlue * u) >> 8);
            out[3] = 255;
            out += 4;
        }
    }
}
