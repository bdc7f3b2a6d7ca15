// The font writer: renders an outline font through FreeType into the game's text font descriptors and page
// textures.
//
//   fontwriter text <font.ttf> <size> <out base> [<page edge>]  text face: <base>.fnt and its pages (IA8)
//   fontwriter buttons <font.ttf> <size> <out base>             button pictures for a text face of that size (RGBA8)
//   fontwriter embed <font.ttf> <size> <out.cpp>                the built-in face as C++ arrays (IA4, one page),
//                                                               with the button pictures

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fontwriter/ButtonPictures.h"
#include "fontwriter/CharacterSets.h"
#include "fontwriter/FontFile.h"
#include "fontwriter/GlyphRaster.h"

using namespace fontwriter;

namespace
{

int Fail(const std::string& message)
{
    std::fprintf(stderr, "fontwriter: %s\n", message.c_str());
    return 1;
}

bool WriteFile(const std::string& path, const void* data, size_t size)
{
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::ofstream out(path, std::ios::binary);
    out.write(static_cast<const char*>(data), std::streamsize(size));
    return bool(out);
}

// Glyphs of the characters the font has; the rest are left out (texts then show '_') or, with `blankMissing`,
// kept as blanks of a space's width.
bool RenderCharacters(const GlyphRaster& raster, const std::vector<unsigned int>& ids, bool blankMissing,
                      FaceImage* face)
{
    GlyphImage space;
    if (!raster.Render(' ', ' ', &space))
        return false;
    for (unsigned int id : ids)
    {
        GlyphImage glyph;
        if (raster.Render(id, DrawnAs(id), &glyph))
        {
            face->glyphs.push_back(std::move(glyph));
        }
        else if (blankMissing)
        {
            space.id = id;
            face->glyphs.push_back(space);
        }
        else
        {
            std::fprintf(stderr, "fontwriter: no glyph for U+%04X\n", id);
        }
    }
    return true;
}

FaceImage Metrics(const GlyphRaster& raster, int size)
{
    FaceImage face;
    face.faceName = raster.FamilyName();
    face.size = size;
    face.lineHeight = raster.LineHeight();
    face.base = raster.Base();
    return face;
}

bool EncodePages(const FontFile& file, tpl::TexelFormat format, std::vector<std::vector<uint8_t>>* images,
                 std::string* error)
{
    tpl::EncodeOptions options;
    options.format = format;
    for (const tpl::Picture& page : file.pages)
    {
        images->emplace_back();
        if (!tpl::Encode(page, options, &images->back(), error))
            return false;
    }
    return true;
}

// The smallest square page, from 256 pixels up, that holds every picture with room to spare.
uint32_t ButtonPageEdge(const FaceImage& face)
{
    size_t area = 0;
    for (const GlyphImage& glyph : face.glyphs)
        area += size_t(glyph.width + 2) * size_t(glyph.height + 2);
    uint32_t edge = 256;
    while (size_t(edge) * edge < area * 2)
        edge *= 2;
    return edge;
}

int WriteFace(const FaceImage& face, uint32_t pageEdge, tpl::TexelFormat format, const std::string& outBase,
              bool onePage)
{
    FontFile file;
    std::string error;
    const std::string name = std::filesystem::path(outBase).filename().string();
    std::vector<std::vector<uint8_t>> images;
    if (!BuildFontFile(face, pageEdge, name, "\n", &file, &error) || !EncodePages(file, format, &images, &error))
        return Fail(error);
    if (onePage && images.size() != 1)
        return Fail(outBase + " must fit one page");
    if (!WriteFile(outBase + ".fnt", file.descriptor.data(), file.descriptor.size()))
        return Fail("cannot write " + outBase + ".fnt");
    const std::vector<std::string> pageNames = PageFileNames(outBase, images.size());
    for (size_t i = 0; i < images.size(); ++i)
    {
        if (!WriteFile(pageNames[i], images[i].data(), images[i].size()))
            return Fail("cannot write " + pageNames[i]);
    }
    return 0;
}

void AppendArray(std::string& out, const char* name, const std::vector<uint8_t>& bytes)
{
    out += "const unsigned char " + std::string(name) + "[] = {";
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        char byte[16];
        std::snprintf(byte, sizeof(byte), "%s0x%02x,", i % 16 == 0 ? "\n    " : " ", bytes[i]);
        out += byte;
    }
    out += "\n};\n";
}

int WriteEmbedded(const FaceImage& face, const std::string& outFile)
{
    FontFile file;
    std::string error;
    std::vector<std::vector<uint8_t>> images;
    if (!BuildFontFile(face, 256, "system_font", "\r\n", &file, &error) ||
        !EncodePages(file, tpl::TexelFormat::IA4, &images, &error))
        return Fail(error);
    if (images.size() != 1)
        return Fail("the built-in face must fit one 256 x 256 page");
    std::string source = "// Written by the font writer at build time: the built-in face.\n"
                         "#include \"main/gfx/Font/SystemFont.h\"\n\n";
    AppendArray(source, "system_font_fnt_data", std::vector<uint8_t>(file.descriptor.begin(), file.descriptor.end()));
    source += "const unsigned long system_font_fnt_len = sizeof(system_font_fnt_data);\n\n";
    AppendArray(source, "system_font_tex_data", images[0]);
    source += "const unsigned long system_font_tex_len = sizeof(system_font_tex_data);\n";
    if (!WriteFile(outFile, source.data(), source.size()))
        return Fail("cannot write " + outFile);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 5)
        return Fail("usage: fontwriter text|buttons|embed <font.ttf> <size> <out> [<page edge>]");
    const std::string mode = argv[1];
    const std::string fontFile = argv[2];
    const int size = std::atoi(argv[3]);
    const std::string out = argv[4];
    std::string error;
    auto raster = GlyphRaster::Open(fontFile, size, &error);
    if (!raster)
        return Fail(error);
    FaceImage face = Metrics(*raster, size);

    if (mode == "text")
    {
        const uint32_t pageEdge = argc > 5 ? uint32_t(std::atoi(argv[5])) : 512;
        if (!RenderCharacters(*raster, TextCharacters(), false, &face))
            return Fail("the font has no space");
        face.kernings = raster->Kernings(TextCharacters());
        return WriteFace(face, pageEdge, tpl::TexelFormat::IA8, out, false);
    }
    if (mode == "buttons")
    {
        const int pictureSize = int(std::lround(size * 0.9));
        auto labels = GlyphRaster::Open(fontFile, int(std::lround(pictureSize * 0.5)), &error);
        if (!labels)
            return Fail(error);
        face.faceName = "Buttons";
        face.glyphs = DrawButtonPictures(pictureSize, face.lineHeight, *labels);
        // One page, so the game names it <base>.tex whatever the text face's page count.
        return WriteFace(face, ButtonPageEdge(face), tpl::TexelFormat::RGBA8, out, true);
    }
    if (mode == "embed")
    {
        if (!RenderCharacters(*raster, BuiltInCharacters(), true, &face))
            return Fail("the font has no space");
        face.kernings = raster->Kernings(BuiltInCharacters());
        // Texts printed small fall to this face, legends and prompts with button pictures among them: it carries
        // the pictures too, in grey like the rest of its page.
        const int pictureSize = int(std::lround(size * 0.9));
        auto labels = GlyphRaster::Open(fontFile, int(std::lround(pictureSize * 0.5)), &error);
        if (!labels)
            return Fail(error);
        for (GlyphImage& picture : DrawButtonPictures(pictureSize, face.lineHeight, *labels))
            face.glyphs.push_back(std::move(picture));
        return WriteEmbedded(face, out);
    }
    return Fail("unknown mode " + mode);
}
