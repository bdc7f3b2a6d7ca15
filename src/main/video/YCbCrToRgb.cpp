/*
 * Converts studio-range YCbCr to RGB in 8.8 fixed-point integers, either one pixel at a time or a
 * whole 4:2:0 picture. The picture path reads tables filled from the same factors and the same
 * clamp, so both paths give the same bytes. A change to a factor reaches both, but it must keep
 * the sums within the clamp table's range.
 */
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
    // The rounding half is added once here and carried into all three sums, so each shift by 8
    // rounds to nearest. Y 235 with neutral chroma gives 298 * 219 + 128 = 65390, which shifts to
    // 255.
    int luma = kLuma * (y - 16) + kRound;
    int u = cb - 128;
    int v = cr - 128;
    rgb[0] = Clamp8((luma + kCrToRed * v) >> 8);
    rgb[1] = Clamp8((luma - kCbToGreen * u - kCrToGreen * v) >> 8);
    rgb[2] = Clamp8((luma + kCbToBlue * u) >> 8);
}

namespace
{
// Every intermediate sum of the conversion, shifted, lies well inside -384..639: one look-up clamps it.
constexpr int kClampOffset = 384;

struct ConversionTables
{
    ConversionTables()
    {
        for (int i = 0; i < 256; ++i)
        {
            luma[i] = kLuma * (i - 16) + kRound;
            red[i] = kCrToRed * (i - 128);
            greenCb[i] = -kCbToGreen * (i - 128);
            greenCr[i] = -kCrToGreen * (i - 128);
            blue[i] = kCbToBlue * (i - 128);
        }
        // Entry i holds the clamped value of i - 384: entries up to 384 are 0, entries from 639 on
        // are 255.
        for (int i = 0; i < 1024; ++i)
            clamp[i] = Clamp8(i - kClampOffset);
    }
    int luma[256], red[256], greenCb[256], greenCr[256], blue[256];
    uint8_t clamp[1024];
};

const ConversionTables& Tables()
{
    // Built on the first call and then shared read-only; C++ makes this initialisation happen once
    // even when threads race to it.
    static const ConversionTables s_tables;
    return s_tables;
}
} // namespace

// A picture a frame at video rates: the chroma terms are worked out once per pair of pixels and every product
// and clamp is a table look-up.
void ConvertYCbCr420ToRgba(const uint8_t* yPlane, int yPitch, const uint8_t* cbPlane, const uint8_t* crPlane,
                           int chromaPitch, unsigned int width, unsigned int height, uint8_t* rgba, int rgbaPitch)
{
    const ConversionTables& t = Tables();
    // Moved to the entry for zero, so a negative sum is a valid index: the lowest blue, -277,
    // reads entry 107 of the table.
    const uint8_t* clamp = t.clamp + kClampOffset;
    for (unsigned int row = 0; row < height; ++row)
    {
        const uint8_t* ys = yPlane + row * yPitch;
        // Two picture rows share one chroma row: rows 6 and 7 both read chroma row 3.
        const uint8_t* cbs = cbPlane + (row / 2) * chromaPitch;
        const uint8_t* crs = crPlane + (row / 2) * chromaPitch;
        uint8_t* out = rgba + row * rgbaPitch;
        for (unsigned int column = 0; column < width; column += 2)
        {
            const unsigned int c = column / 2;
            const int red = t.red[crs[c]];
            const int green = t.greenCb[cbs[c]] + t.greenCr[crs[c]];
            const int blue = t.blue[cbs[c]];
            // With an odd width the last chroma sample covers one pixel: at width 5, column 4
            // leaves 1, so nothing past the row is read or written.
            const unsigned int pair = width - column < 2 ? 1 : 2;
            for (unsigned int k = 0; k < pair; ++k)
            {
                const int luma = t.luma[ys[column + k]];
                out[0] = clamp[(luma + red) >> 8];
                out[1] = clamp[(luma + green) >> 8];
                out[2] = clamp[(luma + blue) >> 8];
                out[3] = 255;
                out += 4;
            }
        }
    }
}
