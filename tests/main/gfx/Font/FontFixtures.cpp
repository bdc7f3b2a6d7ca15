/*
 * Builds small font descriptors and blank page textures in memory, so font tests need no real font
 * files, and starts a renderer for them. Glyph and kerning lines are made one at a time, and
 * Descriptor puts the header in front of them.
 */
#include "main/gfx/Font/FontFixtures.h"

#include <cstdio>

#include "libs/vantoFormats/TplEncoder.h"
#include "main/gfx/textures/TextureFileReader.h"
#include "main/memory/AssetMemory.h"
#include "support/main/TestRenderer.h"

namespace fontfixtures
{

std::string CharLine(const Glyph& g)
{
    char line[200];
    // Output is cut at the buffer's size, so a longer format needs a larger buffer.
    std::snprintf(line, sizeof(line),
                  "char id=%u x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=%d chnl=15", g.id,
                  g.x, g.y, g.width, g.height, g.xoffset, g.yoffset, g.xadvance, g.page);
    return line;
}

std::string KerningLine(unsigned int first, unsigned int second, int amount)
{
    return "kerning first=" + std::to_string(first) + " second=" + std::to_string(second) +
           " amount=" + std::to_string(amount);
}

std::string Descriptor(int size, int lineHeight, int pages, const std::vector<std::string>& lines)
{
    std::string d = "info face=\"Test\" size=" + std::to_string(size) + " bold=0\n";
    d += "common lineHeight=" + std::to_string(lineHeight) + " base=" + std::to_string(lineHeight - 2) +
         " scaleW=256 scaleH=256 pages=" + std::to_string(pages) + " packed=0\n";
    d += "chars count=" + std::to_string(lines.size()) + "\n";
    for (const std::string& line : lines)
        d += line + "\n";
    return d;
}

std::vector<uint8_t> Page(uint32_t width, uint32_t height)
{
    tpl::Picture white;
    white.width = width;
    white.height = height;
    // Four bytes a pixel; widening first keeps the product from overflowing 32 bits.
    white.rgba.assign(size_t(width) * height * 4, 255);
    tpl::EncodeOptions options;
    options.format = tpl::TexelFormat::IA8;
    std::vector<uint8_t> file;
    std::string error;
    tpl::Encode(white, options, &file, &error);
    return file;
}

std::string SimpleDescriptor(int size)
{
    std::vector<std::string> lines;
    const std::string ids = " ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_.";
    for (size_t i = 0; i < ids.size(); ++i)
    {
        const bool space = ids[i] == ' ';
        // Cells are 9 by 11 around glyphs of 8 by 10, which leaves a gap of one. With 26 to a row,
        // 'Z' at index 26 starts the second row at x 0, y 11. The space has no width but still
        // advances by 4.
        lines.push_back(
            CharLine({unsigned(ids[i]), int(i % 26) * 9, int(i / 26) * 11, space ? 0 : 8, 10, 0, 1, space ? 4 : 8, 0}));
    }
    // Gives tests one pair that sits closer: 'A' advances 8, or 6 before 'V'.
    lines.push_back(KerningLine('A', 'V', -2));
    return Descriptor(size, 12, 1, lines);
}

NullRenderer::NullRenderer(host::GfxForm form)
{
    testrenderer::Options options;
    options.form = form;
    testrenderer::Start(options);
    InstallTextureFileReader();
    // Page textures are copied into asset memory.
    InitAssetMemory();
}

NullRenderer::~NullRenderer() { testrenderer::Stop(); }

} // namespace fontfixtures
