#include "fontwriter/FontFile.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace fontwriter
{

namespace
{

struct Placement
{
    uint32_t page;
    uint32_t x;
    uint32_t y;
};

void Blit(const GlyphImage& glyph, const Placement& at, tpl::Picture* page)
{
    for (int y = 0; y < glyph.height; ++y)
    {
        for (int x = 0; x < glyph.width; ++x)
        {
            const size_t from = (size_t(y) * size_t(glyph.width) + size_t(x)) * 4;
            const size_t to = ((size_t(at.y) + size_t(y)) * page->width + at.x + size_t(x)) * 4;
            std::copy(glyph.rgba.begin() + long(from), glyph.rgba.begin() + long(from) + 4, page->rgba.begin() + long(to));
        }
    }
}

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...)
{
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    return line;
}

} // namespace

std::vector<std::string> PageFileNames(const std::string& base, size_t pageCount)
{
    std::vector<std::string> names;
    for (size_t i = 0; i < pageCount; ++i)
        names.push_back(pageCount == 1 ? base + ".tex" : base + std::to_string(i + 1) + ".tex");
    return names;
}

bool BuildFontFile(const FaceImage& face, uint32_t pageEdge, const std::string& fileBase, const char* lineEnd,
                   FontFile* out, std::string* error)
{
    // Tallest first keeps the shelves full.
    std::vector<size_t> order(face.glyphs.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return face.glyphs[a].height > face.glyphs[b].height; });

    std::vector<Placement> placements(face.glyphs.size());
    uint32_t page = 0;
    uint32_t x = 0;
    uint32_t y = 0;
    uint32_t shelfHeight = 0;
    for (size_t i : order)
    {
        const GlyphImage& g = face.glyphs[i];
        const uint32_t w = uint32_t(g.width);
        const uint32_t h = uint32_t(g.height);
        if (w > pageEdge || h > pageEdge)
        {
            *error = "glyph " + std::to_string(g.id) + " is larger than a page";
            return false;
        }
        if (x + w > pageEdge)
        {
            x = 0;
            y += shelfHeight + 1;
            shelfHeight = 0;
        }
        if (y + h > pageEdge)
        {
            ++page;
            x = 0;
            y = 0;
            shelfHeight = 0;
        }
        placements[i] = {page, x, y};
        x += w + 1;
        shelfHeight = std::max(shelfHeight, h);
    }

    out->pages.assign(face.glyphs.empty() ? 1 : page + 1, tpl::Picture());
    for (tpl::Picture& p : out->pages)
    {
        p.width = pageEdge;
        p.height = pageEdge;
        // Transparent white, so filtering at glyph edges blends towards white, not black.
        p.rgba.assign(size_t(pageEdge) * pageEdge * 4, 0);
        for (size_t i = 0; i < p.rgba.size(); i += 4)
            p.rgba[i] = p.rgba[i + 1] = p.rgba[i + 2] = 255;
    }
    for (size_t i = 0; i < face.glyphs.size(); ++i)
        Blit(face.glyphs[i], placements[i], &out->pages[placements[i].page]);

    const std::vector<std::string> names = PageFileNames(fileBase, out->pages.size());
    std::string& d = out->descriptor;
    d = Format("info face=\"%s\" size=%d bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
               "padding=0,0,0,0 spacing=1,1%s",
               face.faceName.c_str(), face.size, lineEnd);
    d += Format("common lineHeight=%d base=%d scaleW=%u scaleH=%u pages=%zu packed=0%s", face.lineHeight, face.base,
                pageEdge, pageEdge, out->pages.size(), lineEnd);
    for (size_t i = 0; i < names.size(); ++i)
    {
        const size_t slash = names[i].find_last_of('/');
        d += Format("page id=%zu file=\"%s\"%s", i, names[i].substr(slash == std::string::npos ? 0 : slash + 1).c_str(),
                    lineEnd);
    }
    d += Format("chars count=%zu%s", face.glyphs.size(), lineEnd);
    for (size_t i = 0; i < face.glyphs.size(); ++i)
    {
        const GlyphImage& g = face.glyphs[i];
        d += Format("char id=%-5u x=%-4u y=%-4u width=%-4d height=%-4d xoffset=%-4d yoffset=%-4d xadvance=%-4d "
                    "page=%-2u chnl=15%s",
                    g.id, placements[i].x, placements[i].y, g.width, g.height, g.xoffset, g.yoffset, g.xadvance,
                    placements[i].page, lineEnd);
    }
    d += Format("kernings count=%zu%s", face.kernings.size(), lineEnd);
    for (const KerningPair& k : face.kernings)
        d += Format("kerning first=%u second=%u amount=%d%s", k.first, k.second, k.amount, lineEnd);
    return true;
}

} // namespace fontwriter
