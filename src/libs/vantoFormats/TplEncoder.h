#pragma once
// Writes pictures as texture-palette files in any texel format, for the sample disc's texture
// writer and for test fixtures. One image per file, optionally with box-filtered mipmaps.

#include <cstdint>
#include <string>
#include <vector>

#include "libs/vantoFormats/TplFormat.h"

namespace tpl
{

struct Picture
{
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba; // width * height * 4 bytes, rows top to bottom
};

struct EncodeOptions
{
    TexelFormat format = TexelFormat::RGBA8;
    PaletteFormat paletteFormat = PaletteFormat::RGB5A3; // indexed formats only
    uint32_t levels = 1;                                 // base level plus generated mipmaps
};

// Half the size in each direction (never below 1), each pixel the mean of the 2x2 pixels it covers.
Picture Halve(const Picture& picture);

// False with the reason in `error` when the picture cannot be stored as asked (size out of range,
// more colours than an indexed format holds, more levels than the size allows).
bool Encode(const Picture& picture, const EncodeOptions& options, std::vector<uint8_t>* file, std::string* error);

} // namespace tpl
