#pragma once
// Conversions between the packed texel and palette colours and 8-bit RGBA.

#include <cstdint>

namespace tpl
{

struct Rgba
{
    uint8_t r, g, b, a;
    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Rgba& o) const { return !(*this == o); }
};

inline uint8_t Expand3(uint32_t v) { return uint8_t((v << 5) | (v << 2) | (v >> 1)); }
inline uint8_t Expand4(uint32_t v) { return uint8_t(v * 17); }
inline uint8_t Expand5(uint32_t v) { return uint8_t((v << 3) | (v >> 2)); }
inline uint8_t Expand6(uint32_t v) { return uint8_t((v << 2) | (v >> 4)); }

inline Rgba FromRGB565(uint16_t v) { return {Expand5(v >> 11), Expand6((v >> 5) & 0x3F), Expand5(v & 0x1F), 255}; }

// Top bit set: opaque RGB555; clear: 3-bit alpha and 4-bit RGB.
inline Rgba FromRGB5A3(uint16_t v)
{
    if (v & 0x8000)
        return {Expand5((v >> 10) & 0x1F), Expand5((v >> 5) & 0x1F), Expand5(v & 0x1F), 255};
    return {Expand4((v >> 8) & 0xF), Expand4((v >> 4) & 0xF), Expand4(v & 0xF), Expand3((v >> 12) & 0x7)};
}

// Alpha in the high byte, intensity in the low byte.
inline Rgba FromIA8(uint16_t v)
{
    uint8_t i = uint8_t(v & 0xFF);
    return {i, i, i, uint8_t(v >> 8)};
}

// The encoders round to the nearest representable value.
inline uint32_t Narrow(uint32_t v, uint32_t bits)
{
    uint32_t max = (1u << bits) - 1;
    return (v * max + 127) / 255;
}

inline uint16_t ToRGB565(Rgba c) { return uint16_t((Narrow(c.r, 5) << 11) | (Narrow(c.g, 6) << 5) | Narrow(c.b, 5)); }

// Opaque colours take whichever form stores them more closely: 5-bit channels, or 4-bit ones with full alpha.
inline uint16_t ToRGB5A3(Rgba c)
{
    const uint16_t translucent =
        uint16_t((Narrow(c.a, 3) << 12) | (Narrow(c.r, 4) << 8) | (Narrow(c.g, 4) << 4) | Narrow(c.b, 4));
    if (Narrow(c.a, 3) != 7)
        return translucent;
    const uint16_t opaque = uint16_t(0x8000 | (Narrow(c.r, 5) << 10) | (Narrow(c.g, 5) << 5) | Narrow(c.b, 5));
    auto error = [&c](Rgba d) {
        int dr = c.r - d.r, dg = c.g - d.g, db = c.b - d.b;
        return dr * dr + dg * dg + db * db;
    };
    return error(FromRGB5A3(translucent)) < error(FromRGB5A3(opaque)) ? translucent : opaque;
}

// Intensity is the plain mean of the three channels.
inline uint8_t Intensity(Rgba c) { return uint8_t((uint32_t(c.r) + c.g + c.b + 1) / 3); }

inline uint16_t ToIA8(Rgba c) { return uint16_t((uint32_t(c.a) << 8) | Intensity(c)); }

} // namespace tpl

namespace tpl
{

// Four colours of one 4x4 block of the compressed format: the two end points and two between them,
// or one between them and transparent black when the first end point is not the larger.
inline void CmprColours(uint16_t c0, uint16_t c1, Rgba out[4])
{
    out[0] = FromRGB565(c0);
    out[1] = FromRGB565(c1);
    if (c0 > c1)
    {
        out[2] = {uint8_t((2 * out[0].r + out[1].r) / 3), uint8_t((2 * out[0].g + out[1].g) / 3),
                  uint8_t((2 * out[0].b + out[1].b) / 3), 255};
        out[3] = {uint8_t((out[0].r + 2 * out[1].r) / 3), uint8_t((out[0].g + 2 * out[1].g) / 3),
                  uint8_t((out[0].b + 2 * out[1].b) / 3), 255};
    }
    else
    {
        out[2] = {uint8_t((out[0].r + out[1].r) / 2), uint8_t((out[0].g + out[1].g) / 2),
                  uint8_t((out[0].b + out[1].b) / 2), 255};
        out[3] = {0, 0, 0, 0};
    }
}

} // namespace tpl
