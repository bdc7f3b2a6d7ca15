#include "main/video/YCbCrToRgb.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

namespace
{
#if defined(__SSE2__)
// Eight pixels of one row at once, with the same integer sums as the scalar path (so the same bytes): each colour
// is two products per pixel summed in 32 bits, shifted, and clamped by saturating packs.
void ConvertEightPixels(const uint8_t* ys, const uint8_t* cbs, const uint8_t* crs, uint8_t* out)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i y = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(ys)), zero);
    int32_t cbBytes, crBytes;
    std::memcpy(&cbBytes, cbs, 4);
    std::memcpy(&crBytes, crs, 4);
    __m128i cb = _mm_unpacklo_epi8(_mm_cvtsi32_si128(cbBytes), zero);
    __m128i cr = _mm_unpacklo_epi8(_mm_cvtsi32_si128(crBytes), zero);
    cb = _mm_unpacklo_epi16(cb, cb); // each chroma sample serves two pixels
    cr = _mm_unpacklo_epi16(cr, cr);

    auto pairs = [](int a, int b) {
        return _mm_set1_epi32(static_cast<int>((static_cast<uint32_t>(b) << 16) | (a & 0xFFFF)));
    };
    const int lumaBias = kRound - kLuma * 16;
    const __m128i redBias = _mm_set1_epi32(lumaBias - kCrToRed * 128);
    const __m128i greenBias = _mm_set1_epi32(lumaBias + kCbToGreen * 128 + kCrToGreen * 128);
    const __m128i blueBias = _mm_set1_epi32(lumaBias - kCbToBlue * 128);
    // (Y, C) pairs times (luma factor, chroma factor), then bias and shift: four pixels per half.
    auto colour = [&](__m128i chroma, int chromaFactor, __m128i bias, __m128i extra[2]) {
        const __m128i factors = pairs(kLuma, chromaFactor);
        __m128i lo = _mm_madd_epi16(_mm_unpacklo_epi16(y, chroma), factors);
        __m128i hi = _mm_madd_epi16(_mm_unpackhi_epi16(y, chroma), factors);
        if (extra)
        {
            lo = _mm_add_epi32(lo, extra[0]);
            hi = _mm_add_epi32(hi, extra[1]);
        }
        lo = _mm_srai_epi32(_mm_add_epi32(lo, bias), 8);
        hi = _mm_srai_epi32(_mm_add_epi32(hi, bias), 8);
        return _mm_packus_epi16(_mm_packs_epi32(lo, hi), zero);
    };
    const __m128i crGreen = pairs(-kCrToGreen, 0);
    __m128i greenFromCr[2] = {_mm_madd_epi16(_mm_unpacklo_epi16(cr, zero), crGreen),
                              _mm_madd_epi16(_mm_unpackhi_epi16(cr, zero), crGreen)};
    const __m128i red = colour(cr, kCrToRed, redBias, nullptr);
    const __m128i green = colour(cb, -kCbToGreen, greenBias, greenFromCr);
    const __m128i blue = colour(cb, kCbToBlue, blueBias, nullptr);
    const __m128i redGreen = _mm_unpacklo_epi8(red, green);
    const __m128i blueAlpha = _mm_unpacklo_epi8(blue, _mm_set1_epi8(static_cast<char>(0xFF)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi16(redGreen, blueAlpha));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), _mm_unpackhi_epi16(redGreen, blueAlpha));
}
#endif
} // namespace

// A picture a frame at video rates: eight pixels at a time where the processor has the vector unit, the rest of
// each row one pixel at a time.
void ConvertYCbCr420ToRgba(const uint8_t* yPlane, int yPitch, const uint8_t* cbPlane, const uint8_t* crPlane,
                           int chromaPitch, unsigned int width, unsigned int height, uint8_t* rgba, int rgbaPitch)
{
    for (unsigned int row = 0; row < height; ++row)
    {
        const uint8_t* ys = yPlane + row * yPitch;
        const uint8_t* cbs = cbPlane + (row / 2) * chromaPitch;
        const uint8_t* crs = crPlane + (row / 2) * chromaPitch;
        uint8_t* out = rgba + row * rgbaPitch;
        unsigned int column = 0;
#if defined(__SSE2__)
        for (; column + 8 <= width; column += 8)
            ConvertEightPixels(ys + column, cbs + column / 2, crs + column / 2, out + 4 * column);
#endif
        for (; column < width; ++column)
        {
            YCbCrToRgb(ys[column], cbs[column / 2], crs[column / 2], out + 4 * column);
            out[4 * column + 3] = 255;
        }
    }
}
