#pragma once
// Packs a face's glyph pictures onto texture pages and writes the text font descriptor that goes with them.

#include <cstdint>
#include <string>
#include <vector>

#include "fontwriter/FaceImage.h"
#include "libs/vantoFormats/TplEncoder.h"

namespace fontwriter
{

struct FontFile
{
    std::string descriptor;
    std::vector<tpl::Picture> pages;
};

// Shelf-packs the glyphs onto square pages of `pageEdge` pixels with a one-pixel gap. `fileBase` names the pages in
// the descriptor's page lines (the game derives the names itself: base.tex for one page, else base1.tex ...).
// `lineEnd` is "\n" or "\r\n". False when a glyph is larger than a page.
bool BuildFontFile(const FaceImage& face, uint32_t pageEdge, const std::string& fileBase, const char* lineEnd,
                   FontFile* out, std::string* error);

// The page files' names as the game asks for them.
std::vector<std::string> PageFileNames(const std::string& base, size_t pageCount);

} // namespace fontwriter
