/*
 * Packs a face's glyph pictures into square pages and writes the text descriptor that tells where
 * each one lies. BuildFontFile places glyphs on shelves, row by row, then copies their pixels and
 * writes the records. Placements are indexed like face.glyphs, which ties the packing order, the
 * copying and the records together.
 */
#include "fontwriter/FontFile.h"

#include "libs/vantoFormats/FontDescriptor.h"

#include <algorithm>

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

// Copies pixels without blending or bounds checks; the placement must fit the page.
void Blit(const GlyphImage& glyph, const Placement& at, tpl::Picture* page)
{
    for (int y = 0; y < glyph.height; ++y)
    {
        for (int x = 0; x < glyph.width; ++x)
        {
            const size_t from = (size_t(y) * size_t(glyph.width) + size_t(x)) * 4;
            const size_t to = ((size_t(at.y) + size_t(y)) * page->width + at.x + size_t(x)) * 4;
            std::copy(glyph.rgba.begin() + long(from), glyph.rgba.begin() + long(from) + 4,
                      page->rgba.begin() + long(to));
        }
    }
}

} // namespace

std::vector<std::string> PageFileNames(const std::string& base, size_t pageCount)
{
    std::vector<std::string> names;
    for (size_t i = 0; i < pageCount; ++i)
        names.push_back(fontdesc::PageFileName(base, pageCount == 1, i + 1));
    return names;
}

bool BuildFontFile(const FaceImage& face, uint32_t pageEdge, const std::string& fileBase, const char* lineEnd,
                   FontFile* out, std::string* error)
{
    // Tallest first keeps the shelves full.
    std::vector<size_t> order(face.glyphs.size());
    // Sorts indices, not glyphs, so the descriptor keeps the face's own order.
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
        // A glyph exactly as large as the page still fits. Failing here leaves *out untouched,
        // since it is filled only after the placing.
        if (w > pageEdge || h > pageEdge)
        {
            *error = "glyph " + std::to_string(g.id) + " is larger than a page";
            return false;
        }
        // Starts a new shelf. With pages of 64 and widths 30, 30 and 10, the glyphs land at 0 and
        // 31, and the third wraps because 62 + 10 exceeds 64.
        if (x + w > pageEdge)
        {
            x = 0;
            y += shelfHeight + 1;
            shelfHeight = 0;
        }
        // Can only happen at the start of a shelf, as later glyphs on it are no taller than its
        // first.
        if (y + h > pageEdge)
        {
            ++page;
            x = 0;
            y = 0;
            shelfHeight = 0;
        }
        placements[i] = {page, x, y};
        // The extra pixel keeps neighbours from bleeding into each other when filtered.
        x += w + 1;
        shelfHeight = std::max(shelfHeight, h);
    }

    // A face without glyphs still gets one blank page.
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
    d = fontdesc::WriteInfo({face.faceName, face.size}, lineEnd);
    fontdesc::CommonInfo common;
    common.lineHeight = face.lineHeight;
    common.base = face.base;
    common.pageEdge = pageEdge;
    common.pages = int(out->pages.size());
    d += fontdesc::WriteCommon(common, lineEnd);
    for (size_t i = 0; i < names.size(); ++i)
    {
        // The descriptor names pages without their directory.
        const size_t slash = names[i].find_last_of('/');
        d += fontdesc::WritePage(i, names[i].substr(slash == std::string::npos ? 0 : slash + 1), lineEnd);
    }
    d += fontdesc::WriteGlyphCount(face.glyphs.size(), lineEnd);
    for (size_t i = 0; i < face.glyphs.size(); ++i)
    {
        const GlyphImage& g = face.glyphs[i];
        fontdesc::Glyph record;
        record.id = g.id;
        record.x = float(placements[i].x);
        record.y = float(placements[i].y);
        record.width = g.width;
        record.height = g.height;
        record.xoffset = g.xoffset;
        record.yoffset = g.yoffset;
        record.xadvance = g.xadvance;
        record.page = int(placements[i].page);
        d += fontdesc::WriteGlyph(record, lineEnd);
    }
    d += fontdesc::WriteKerningCount(face.kernings.size(), lineEnd);
    for (const KerningPair& k : face.kernings)
        d += fontdesc::WriteKerning({k.first, k.second, k.amount}, lineEnd);
    return true;
}

} // namespace fontwriter
