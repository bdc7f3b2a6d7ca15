#pragma once

#include <cstdint>

// Studio-range (ITU-R BT.601) YCbCr to RGB, as the console's combiner does it:
//   red   = 1.164 (Y - 16) + 1.596 (Cr - 128)
//   green = 1.164 (Y - 16) - 0.391 (Cb - 128) - 0.813 (Cr - 128)
//   blue  = 1.164 (Y - 16) + 2.018 (Cb - 128)
// each clamped to 0..255; alpha is opaque.
void YCbCrToRgb(uint8_t y, uint8_t cb, uint8_t cr, uint8_t rgb[3]);

// A whole picture with chroma at half width and height into RGBA8 rows.
void ConvertYCbCr420ToRgba(const uint8_t* yPlane, int yPitch, const uint8_t* cbPlane, const uint8_t* crPlane,
                           int chromaPitch, unsigned int width, unsigned int height, uint8_t* rgba, int rgbaPitch);
