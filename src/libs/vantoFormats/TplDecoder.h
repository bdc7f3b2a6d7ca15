#pragma once
// Reads the first image of a texture-palette file (the only one the renderer uses) into plain
// RGBA8 pixels, one buffer per stored mipmap level. Every offset and size in the file is checked
// against the file's length before use; damaged files are refused with a log line.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "libs/vantoFormats/TplFormat.h"

namespace tpl
{

// Where the first image lies in the file, after every check has passed.
struct ImageInfo
{
    uint32_t width = 0;
    uint32_t height = 0;
    TexelFormat format = TexelFormat::RGBA8;
    uint32_t dataOffset = 0;
    uint32_t levelCount = 1; // the base level and the stored mipmaps after it
    bool palettised = false;
    PaletteFormat paletteFormat = PaletteFormat::IA8;
    uint32_t paletteEntries = 0;
    uint32_t paletteOffset = 0;
};

struct Level
{
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba; // width * height * 4 bytes, rows top to bottom
};

struct DecodedImage
{
    ImageInfo info;
    std::vector<Level> levels;
};

// `name` only labels the log line of a refused file.
bool ReadImageInfo(const uint8_t* data, size_t size, ImageInfo* out, const char* name);
bool DecodeImage(const uint8_t* data, size_t size, DecodedImage* out, const char* name);

} // namespace tpl
