/*
 * Reads and writes the lines of a text font descriptor. A reader takes a line, asks KindOf what it
 * is and gives it to the matching Parse function; the Write functions turn the same structures
 * back into text. The caller chooses the line ending, and NextLine accepts both a bare line feed
 * and one after a carriage return. Fields missing from a line read as 0.
 */
#include "libs/vantoFormats/FontDescriptor.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace fontdesc
{

namespace
{

// The attribute makes the compiler check the arguments against the format string.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...)
{
    char line[512];
    va_list args;
    va_start(args, format);
    // The result is cut to 511 characters, line ending included, so a long face or file name must
    // leave room for the rest of its line.
    std::vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    return line;
}

} // namespace

LineKind KindOf(TextSpan line)
{
    if (StartsWith(line, kInfoLine))
        return LineKind::kInfo;
    if (StartsWith(line, kCommonLine))
        return LineKind::kCommon;
    if (StartsWith(line, kGlyphLine))
        return LineKind::kGlyph;
    if (StartsWith(line, kKerningLine))
        return LineKind::kKerning;
    // Page and count lines may end up here, so a reader should pass over this kind, not treat it
    // as damage.
    return LineKind::kOther;
}

FaceInfo ParseInfo(TextSpan line)
{
    FaceInfo info;
    // The sign is dropped: "size=-32" gives 32. The face name is not read back.
    info.size = std::abs(ReadIntAfter(line, kSize));
    return info;
}

CommonInfo ParseCommon(TextSpan line)
{
    CommonInfo common;
    common.lineHeight = ReadIntAfter(line, kLineHeight);
    common.base = ReadIntAfter(line, kBase);
    common.pages = ReadIntAfter(line, kPages);
    return common;
}

Glyph ParseGlyph(TextSpan line)
{
    Glyph g;
    g.id = static_cast<unsigned int>(ReadIntAfter(line, kId));
    g.x = ReadFloatAfter(line, kX);
    g.y = ReadFloatAfter(line, kY);
    g.width = ReadIntAfter(line, kWidth);
    g.height = ReadIntAfter(line, kHeight);
    g.xoffset = ReadIntAfter(line, kXOffset);
    g.yoffset = ReadIntAfter(line, kYOffset);
    g.xadvance = ReadIntAfter(line, kXAdvance);
    g.page = ReadIntAfter(line, kPage);
    return g;
}

Kerning ParseKerning(TextSpan line)
{
    return {static_cast<unsigned int>(ReadIntAfter(line, kFirst)),
            static_cast<unsigned int>(ReadIntAfter(line, kSecond)), ReadIntAfter(line, kAmount)};
}

std::string WriteInfo(const FaceInfo& info, const char* lineEnd)
{
    return Format("info face=\"%s\" size=%d bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
                  "padding=0,0,0,0 spacing=1,1%s",
                  info.face.c_str(), info.size, lineEnd);
}

std::string WriteCommon(const CommonInfo& common, const char* lineEnd)
{
    // One edge length serves as width and height, so pages are square. ParseCommon does not read
    // it back.
    return Format("common lineHeight=%d base=%d scaleW=%u scaleH=%u pages=%d packed=0%s", common.lineHeight,
                  common.base, common.pageEdge, common.pageEdge, common.pages, lineEnd);
}

std::string WritePage(size_t id, const std::string& file, const char* lineEnd)
{
    return Format("page id=%zu file=\"%s\"%s", id, file.c_str(), lineEnd);
}

std::string WriteGlyphCount(size_t count, const char* lineEnd)
{
    return Format("%s%zu%s", kGlyphCount, count, lineEnd);
}

std::string WriteGlyph(const Glyph& g, const char* lineEnd)
{
    // Short values are padded with blanks on the right to line up the columns, which does not
    // disturb the readers. x and y are rounded to whole numbers, so 12.6 is written as 13.
    return Format("char id=%-5u x=%-4.0f y=%-4.0f width=%-4d height=%-4d xoffset=%-4d yoffset=%-4d xadvance=%-4d "
                  "page=%-2d chnl=15%s",
                  g.id, double(g.x), double(g.y), g.width, g.height, g.xoffset, g.yoffset, g.xadvance, g.page, lineEnd);
}

std::string WriteKerningCount(size_t count, const char* lineEnd)
{
    return Format("%s%zu%s", kKerningCount, count, lineEnd);
}

std::string WriteKerning(const Kerning& k, const char* lineEnd)
{
    return Format("kerning first=%u second=%u amount=%d%s", k.first, k.second, k.amount, lineEnd);
}

std::string PageFileName(const std::string& base, bool onlyPage, unsigned long number)
{
    // A single page carries no number: "menu" stays "menu" plus the extension, while page 2 of
    // several becomes "menu2" plus the extension.
    return onlyPage ? base + kPageExtension : base + std::to_string(number) + kPageExtension;
}

} // namespace fontdesc
