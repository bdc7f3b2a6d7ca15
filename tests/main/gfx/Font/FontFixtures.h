#pragma once
// Small hand-made faces for the font tests: descriptors written in the test and blank page textures, drawn
// through the test form of the renderer.

#include <cstdint>
#include <string>
#include <vector>

#include "host/gfx/Gfx.h"

namespace fontfixtures
{

struct Glyph
{
    unsigned int id;
    int x, y, width, height, xoffset, yoffset, xadvance, page;
};

std::string CharLine(const Glyph& g);
std::string KerningLine(unsigned int first, unsigned int second, int amount);
// info and common lines, then the given lines (char, kerning or anything else).
std::string Descriptor(int size, int lineHeight, int pages, const std::vector<std::string>& lines);

// A white page texture file, `width` x `height`.
std::vector<uint8_t> Page(uint32_t width = 256, uint32_t height = 256);

// A face of size 10, line height 12, one 256 x 256 page: 'A' to 'Z', digits, space, '_' and '.', each glyph as wide
// as its advance (8) but for the space (0 wide, advance 4); "AV" kerns by -2.
std::string SimpleDescriptor(int size = 10);

// The renderer for the length of a test, with the texture file reader and asset memory the pages need. The null
// form records draws; the OpenGL form draws pictures (host::Gfx().Form() tells whether it started).
class NullRenderer
{
public:
    explicit NullRenderer(host::GfxForm form = host::GfxForm::kNull);
    ~NullRenderer();
    NullRenderer(const NullRenderer&) = delete;
    NullRenderer& operator=(const NullRenderer&) = delete;
};

} // namespace fontfixtures
