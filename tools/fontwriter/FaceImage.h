#pragma once
// A face as the font writer builds it before packing: metrics, one picture per glyph, kerning pairs.

#include <cstdint>
#include <string>
#include <vector>

namespace fontwriter
{

struct GlyphImage
{
    unsigned int id = 0;
    int width = 0;
    int height = 0;
    int xoffset = 0;
    int yoffset = 0;
    int xadvance = 0;
    std::vector<uint8_t> rgba; // width * height * 4 bytes, rows top to bottom
};

struct KerningPair
{
    unsigned int first;
    unsigned int second;
    int amount;
};

struct FaceImage
{
    std::string faceName;
    int size = 0;
    int lineHeight = 0;
    int base = 0;
    std::vector<GlyphImage> glyphs;
    std::vector<KerningPair> kernings;
};

} // namespace fontwriter
