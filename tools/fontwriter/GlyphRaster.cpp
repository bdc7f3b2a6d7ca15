/*
 * Loads the first face of an outline font through FreeType at one pixel size and turns its
 * characters into pictures, line metrics and kerning pairs. Open is the way to get an object and
 * succeeds only once library, face and size are all set, so the other methods use the face without
 * checking it. Render works through the face's single glyph slot, so each call replaces the glyph
 * loaded by the one before, although the method is const.
 */
#include "fontwriter/GlyphRaster.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace fontwriter
{

// Owns both FreeType handles. The null defaults let a half-finished Open return early and still
// release just what was created.
struct GlyphRaster::Library
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Library()
    {
        // The face goes first: it belongs to the library, and FT_Done_FreeType would destroy it
        // too.
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

namespace
{

// Rounds FreeType's 26.6 fixed point, 64 units to a pixel, to whole pixels: 95 gives 1 and 96
// gives 2.
int Pixels(FT_Pos value) { return int((value + 32) >> 6); }

} // namespace

GlyphRaster::GlyphRaster(std::unique_ptr<Library> library) : m_library(std::move(library)) {}

GlyphRaster::~GlyphRaster() = default;

std::unique_ptr<GlyphRaster> GlyphRaster::Open(const std::string& fontFile, int pixelSize, std::string* error)
{
    auto library = std::make_unique<Library>();
    if (FT_Init_FreeType(&library->library) != 0)
    {
        *error = "FreeType could not start";
        return nullptr;
    }
    if (FT_New_Face(library->library, fontFile.c_str(), 0, &library->face) != 0)
    {
        *error = "cannot open " + fontFile;
        return nullptr;
    }
    // The sign is tested before the cast, which would turn a negative size into a huge unsigned
    // one. A width of 0 tells FreeType to use the height for both.
    if (pixelSize <= 0 || FT_Set_Pixel_Sizes(library->face, 0, FT_UInt(pixelSize)) != 0)
    {
        *error = "cannot set the size " + std::to_string(pixelSize);
        return nullptr;
    }
    return std::unique_ptr<GlyphRaster>(new GlyphRaster(std::move(library)));
}

int GlyphRaster::LineHeight() const { return Pixels(m_library->face->size->metrics.height); }

int GlyphRaster::Base() const { return Pixels(m_library->face->size->metrics.ascender); }

std::string GlyphRaster::FamilyName() const { return m_library->face->family_name ? m_library->face->family_name : ""; }

bool GlyphRaster::Render(unsigned int id, unsigned int drawnAs, GlyphImage* out) const
{
    FT_Face face = m_library->face;
    FT_UInt index = FT_Get_Char_Index(face, drawnAs);
    // Index 0 is the font's missing-glyph entry, so it counts as a failure rather than being drawn
    // as a box.
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0)
        return false;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    out->id = id;
    out->width = int(bitmap.width);
    out->height = int(bitmap.rows);
    out->xoffset = slot->bitmap_left;
    // bitmap_top counts up from the baseline, yoffset down from the top of the line: with a base
    // of 20 and a top of 15 the picture starts 5 pixels down.
    out->yoffset = Base() - slot->bitmap_top;
    out->xadvance = Pixels(slot->advance.x);
    // Fills all four channels with 255; the loop below then overwrites only alpha with the
    // coverage. A glyph without pixels, such as a space, leaves this empty but still has its
    // advance.
    out->rgba.assign(size_t(out->width) * size_t(out->height) * 4, 255);
    for (int y = 0; y < out->height; ++y)
    {
        // Rows are stepped by pitch, since FreeType may pad them beyond the width.
        const unsigned char* row = bitmap.buffer + y * bitmap.pitch;
        for (int x = 0; x < out->width; ++x)
            out->rgba[(size_t(y) * size_t(out->width) + size_t(x)) * 4 + 3] = row[x];
    }
    return true;
}

std::vector<KerningPair> GlyphRaster::Kernings(const std::vector<unsigned int>& ids) const
{
    std::vector<KerningPair> pairs;
    FT_Face face = m_library->face;
    if (!FT_HAS_KERNING(face))
        return pairs;
    // Glyph indices run parallel to ids, so each character is looked up once and not again for
    // every pair.
    std::vector<FT_UInt> indices;
    for (unsigned int id : ids)
        indices.push_back(FT_Get_Char_Index(face, id));
    for (size_t a = 0; a < ids.size(); ++a)
    {
        for (size_t b = 0; b < ids.size(); ++b)
        {
            FT_Vector delta;
            if (indices[a] == 0 || indices[b] == 0 ||
                FT_Get_Kerning(face, indices[a], indices[b], FT_KERNING_DEFAULT, &delta) != 0)
                continue;
            const int amount = Pixels(delta.x);
            if (amount != 0)
                pairs.push_back({ids[a], ids[b], amount});
        }
    }
    return pairs;
}

} // namespace fontwriter
