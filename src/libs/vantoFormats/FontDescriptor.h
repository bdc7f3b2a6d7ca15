#pragma once
// Text font descriptors (.fnt): an "info" line, a "common" line, one "page" line per texture page, a "chars count"
// line, one "char id" line per glyph, a "kernings count" line and one "kerning first" line per pair. Values follow
// their `key=` and are separated by blanks; lines end in "\n" or "\r\n". The font writer writes these records and
// the game's faces read them, both through this file.

#include <cstddef>
#include <string>

#include "libs/vantoFormats/DescriptorText.h"

namespace fontdesc
{

constexpr char kDescriptorExtension[] = ".fnt";
constexpr char kPageExtension[] = ".tex";

// Line prefixes.
constexpr char kInfoLine[] = "info";
constexpr char kCommonLine[] = "common";
constexpr char kGlyphLine[] = "char id";
constexpr char kKerningLine[] = "kerning first";
constexpr char kGlyphCount[] = "chars count=";
constexpr char kKerningCount[] = "kernings count=";

// Keys read by the game.
constexpr char kSize[] = "size=";
constexpr char kLineHeight[] = "lineHeight=";
constexpr char kBase[] = "base=";
constexpr char kPages[] = "pages=";
constexpr char kId[] = "id=";
constexpr char kX[] = "x=";
constexpr char kY[] = "y=";
constexpr char kWidth[] = "width=";
constexpr char kHeight[] = "height=";
constexpr char kXOffset[] = "xoffset=";
constexpr char kYOffset[] = "yoffset=";
constexpr char kXAdvance[] = "xadvance=";
constexpr char kPage[] = "page=";
constexpr char kFirst[] = "first=";
constexpr char kSecond[] = "second=";
constexpr char kAmount[] = "amount=";

struct FaceInfo
{
    std::string face;
    int size = 0;
};

struct CommonInfo
{
    int lineHeight = 0;
    int base = 0;
    unsigned int pageEdge = 0; // scaleW and scaleH: pages are square
    int pages = 0;
};

struct Glyph
{
    unsigned int id = 0;
    float x = 0.0f; // pixel position on its page
    float y = 0.0f;
    int width = 0;
    int height = 0;
    int xoffset = 0;
    int yoffset = 0;
    int xadvance = 0;
    int page = 0;
};

struct Kerning
{
    unsigned int first = 0;
    unsigned int second = 0;
    int amount = 0;
};

enum class LineKind
{
    kInfo,
    kCommon,
    kGlyph,
    kKerning,
    kOther,
};

LineKind KindOf(TextSpan line);

// Numbers missing from a line read as 0 (see ReadIntAfter for the clamping of damaged values); the size is taken
// without its sign, as a negative size only asks for a different rasteriser mode.
FaceInfo ParseInfo(TextSpan line);
CommonInfo ParseCommon(TextSpan line);
Glyph ParseGlyph(TextSpan line);
Kerning ParseKerning(TextSpan line);

// Each line ends in `lineEnd` ("\n" or "\r\n").
std::string WriteInfo(const FaceInfo& info, const char* lineEnd);
std::string WriteCommon(const CommonInfo& common, const char* lineEnd);
std::string WritePage(size_t id, const std::string& file, const char* lineEnd);
std::string WriteGlyphCount(size_t count, const char* lineEnd);
std::string WriteGlyph(const Glyph& glyph, const char* lineEnd);
std::string WriteKerningCount(size_t count, const char* lineEnd);
std::string WriteKerning(const Kerning& kerning, const char* lineEnd);

// The page files of the face at `base` (a path without extension): base.tex for a face of one page, else base1.tex,
// base2.tex ... with `number` counting from 1.
std::string PageFileName(const std::string& base, bool onlyPage, unsigned long number);

} // namespace fontdesc
