#pragma once
// DejaVu (or any outline font) through FreeType at one pixel size: glyph pictures, metrics and kerning.

#include <memory>
#include <string>
#include <vector>

#include "fontwriter/FaceImage.h"

namespace fontwriter
{

class GlyphRaster
{
public:
    // Null with the reason in `error` when the font cannot be opened at that size.
    static std::unique_ptr<GlyphRaster> Open(const std::string& fontFile, int pixelSize, std::string* error);
    ~GlyphRaster();

    int LineHeight() const;
    int Base() const;
    std::string FamilyName() const;

    // White picture with the coverage in alpha. `drawnAs` names the character whose outline is drawn (the euro
    // sign stands at U+0404 too). False when the font has no glyph for it.
    bool Render(unsigned int id, unsigned int drawnAs, GlyphImage* out) const;
    // Non-zero kerning between every ordered pair of the given characters.
    std::vector<KerningPair> Kernings(const std::vector<unsigned int>& ids) const;

private:
    struct Library;
    explicit GlyphRaster(std::unique_ptr<Library> library);
    std::unique_ptr<Library> m_library;
};

} // namespace fontwriter
