/*
 * Turns a text font descriptor into a Typeface and Pages of sorted glyphs. TypefaceLoader runs
 * first and moves the shared cursor past the two header lines; PageLoader then makes a texture and
 * lets GlyphSetLoader read the glyph lines one by one from that cursor. The loaders free nothing
 * they make: the caller takes the typeface and the page. Once a page is added, the typeface
 * deletes it, and a page deletes its glyph set.
 */
#include "libs/vantoFont/vantoFont.h"

#include <cstdlib>
#include <cstring>

#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "libs/vantoFormats/FontDescriptor.h"
#include "libs/vantogl/vantogl.h"

namespace vantoFont
{

using fontdesc::FindKey;
using fontdesc::HasKey;
using fontdesc::NextLine;
using fontdesc::ReadFloatAfter;
using fontdesc::ReadIntAfter;
using fontdesc::StartsWith;
using fontdesc::TextSpan;

namespace
{

// Nothing in the game installs a callback; pages that do not own their texture leave it alone.
DeleteTextureCB g_deleteTextureCB = nullptr;

const char* Text(const void* p) { return static_cast<const char*>(p); }

// An unfinished last line counts as well: "a\nb" gives 2, and "a\n" gives 1.
unsigned int CountLines(const char* begin, const char* end)
{
    unsigned int lines = 0;
    while (begin < end)
    {
        NextLine(begin, end);
        ++lines;
    }
    return lines;
}

} // namespace

// The all-zero glyph stands for a descriptor line that was no glyph line and for an unused slot of
// the direct table.
GlyphInfo::GlyphInfo()
    : m_c(0), m_u(0.0f), m_v(0.0f), m_width(0.0f), m_height(0.0f), m_advance(0.0f), m_offsetX(0), m_offsetY(0),
      m_flags(0)
{
}

GlyphSet::GlyphSet() : m_size(0), m_lineHeight(0), m_infos(nullptr), m_num(0) {}

GlyphSet::~GlyphSet() { delete[] m_infos; }

int GlyphSet::cmp(const void* a, const void* b)
{
    // Compared instead of subtracted, because the difference of two unsigned codes can wrap and
    // give the wrong order.
    unsigned int ca = static_cast<const GlyphInfo*>(a)->m_c;
    unsigned int cb = static_cast<const GlyphInfo*>(b)->m_c;
    return ca < cb ? -1 : (ca > cb ? 1 : 0);
}

void GlyphSet::Sort()
{
    if (m_num > 0)
        std::qsort(m_infos, m_num, sizeof(GlyphInfo), cmp);
    // Every slot is reset first, so a second Sort leaves no glyph from the earlier contents
    // behind.
    for (unsigned int i = 0; i < kFastLookupSize; ++i)
        m_fastLookup[i] = GlyphInfo();
    for (unsigned int i = 0; i < m_num; ++i)
    {
        // The table holds copies, so later changes to m_infos do not reach it until the next Sort.
        // Codes from 127 up are found in the sorted array alone.
        if (m_infos[i].m_c < kFastLookupSize)
            m_fastLookup[m_infos[i].m_c] = m_infos[i];
    }
}

DeleteTextureCB GetDeleteTextureCB() { return g_deleteTextureCB; }

Page::Page(unsigned int texture, bool ownsTexture)
    : m_glyphs(nullptr), m_texture(texture), m_textureScale(1.0f), m_scale(1.0f), m_next(nullptr),
      m_ownsTexture(ownsTexture)
{
}

// Leaves m_next alone: the typeface walks the chain, and deleting it here as well would free pages
// twice.
Page::~Page()
{
    if (m_ownsTexture)
    {
        if (m_texture != 0)
            vantoGlDeleteTextureRef(m_texture);
    }
    else if (GetDeleteTextureCB() != nullptr)
    {
        GetDeleteTextureCB()(m_texture);
    }
    delete m_glyphs;
}

// Walks to the tail, so pages keep the order they were added in. The page must not be in the chain
// already, or the chain would become a loop.
void Page::Append(Page* page)
{
    Page* last = this;
    while (last->m_next != nullptr)
        last = last->m_next;
    last->m_next = page;
}

Typeface::Typeface() : m_pages(nullptr), m_name(nullptr), m_size(0.0f), m_defaultSize(-1.0f), m_newline(0.0f) {}

Typeface::~Typeface()
{
    Page* page = m_pages;
    while (page != nullptr)
    {
        // The link is read before the page that holds it is deleted.
        Page* next = page->m_next;
        delete page;
        page = next;
    }
}

void Typeface::AddPage(Page* page)
{
    if (m_pages == nullptr)
        m_pages = page;
    else
        m_pages->Append(page);
}

bool StartsWithInfo(const void* text, const void* end)
{
    return text != nullptr && StartsWith({Text(text), Text(end)}, fontdesc::kInfoLine);
}

void SanityCheck(const void** mem, const void* end)
{
    VANTO_ASSERT(mem);
    VANTO_ASSERT(*mem);
    bool ok = StartsWithInfo(*mem, end);
    VANTO_ASSERT(ok);
}

TypefaceLoader::TypefaceLoader(const void** mem, const void* end) : m_numPages(0), m_typeface(new Typeface())
{
    SanityCheck(mem, end);
    // Where the assertions do not stop the program, a bad descriptor ends here with an empty
    // typeface, no pages and the cursor unmoved.
    if (mem == nullptr || !StartsWithInfo(*mem, end))
    {
        vantoPrintf("vantoFont: not a font descriptor\n");
        return;
    }
    const char* cursor = Text(*mem);
    TextSpan info = NextLine(cursor, Text(end));
    const char* line2 = cursor;
    VANTO_ASSERT_MSG(line2 < Text(end), "line2");
    TextSpan common = NextLine(cursor, Text(end));
    VANTO_ASSERT_MSG(cursor < Text(end), "end");
    *mem = cursor;

    VANTO_ASSERT_MSG(HasKey(info, fontdesc::kSize), "sizeStr");
    VANTO_ASSERT_MSG(HasKey(common, fontdesc::kPages), "pageStr");
    VANTO_ASSERT_MSG(HasKey(common, fontdesc::kLineHeight), "nlStr");
    m_typeface->m_size = ReadFloatAfter(info, fontdesc::kSize);
    int pages = ReadIntAfter(common, fontdesc::kPages);
    // A missing or negative page count becomes 0 and does not wrap to a huge unsigned number.
    m_numPages = pages > 0 ? unsigned(pages) : 0;
    m_typeface->m_newline = ReadFloatAfter(common, fontdesc::kLineHeight);
}

PageLoader::PageLoader(const void** mem, const void* end, const void* texData, unsigned long texSize) : m_p(nullptr)
{
    unsigned int texture = texData != nullptr ? vantoGlLoadTexture(texData, u32(texSize)) : 0;
    // Both failure values become 0, the one value for which ~Page skips the texture release. The
    // page is still made, so its glyph metrics can be used without a texture.
    if (texture == 0xFFFFFFFFu)
        texture = 0;
    if (texture == 0)
        vantoPrintf("vantoFont: page texture could not be made\n");
    GlyphSetLoader glyphs(mem, end);
    m_p = new Page(texture, true);
    m_p->m_glyphs = glyphs.m_gs;
}

GlyphSetLoader::GlyphSetLoader(const void** mem, const void* end) : m_gs(new GlyphSet())
{
    const char* start = Text(*mem);
    // The search runs forward from the cursor, so lines between the header and the count are
    // skipped. Without a count the set stays empty and *mem does not move.
    const char* count = FindKey({start, Text(end)}, fontdesc::kGlyphCount);
    if (count == nullptr)
    {
        vantoPrintf("vantoFont: descriptor without a glyph count\n");
        return;
    }
    const char* cursor = count;
    TextSpan countLine = NextLine(cursor, Text(end));
    int wanted = ReadIntAfter(countLine, fontdesc::kGlyphCount);
    // A count larger than the lines that follow is a damaged file: read what is there.
    unsigned int available = CountLines(cursor, Text(end));
    // A count of 200 with 96 lines left gives 96, and a negative count gives 0. Lines of other
    // kinds are counted too, so this is an upper bound on the glyphs.
    m_gs->m_num = wanted > 0 ? (unsigned(wanted) < available ? unsigned(wanted) : available) : 0;
    m_gs->m_infos = m_gs->m_num ? new GlyphInfo[m_gs->m_num] : nullptr;
    // A separate cursor; *mem moves once, after the last glyph line, and so ends at whatever
    // follows this set.
    const void* position = cursor;
    for (unsigned int i = 0; i < m_gs->m_num; ++i)
        m_gs->m_infos[i] = GlyphInfoLoader(&position, end).m_info;
    *mem = position;
    m_gs->Sort();
}

GlyphInfoLoader::GlyphInfoLoader(const void** mem, const void* end)
{
    const char* cursor = Text(*mem);
    TextSpan line = NextLine(cursor, Text(end));
    *mem = cursor;
    // The cursor has already moved, so a line of another kind uses up one entry and leaves a zero
    // glyph, which sorts to the front under code 0.
    if (!StartsWith(line, "char id="))
        return;
    m_info.m_c = static_cast<unsigned int>(ReadIntAfter(line, fontdesc::kId));
    m_info.m_u = ReadFloatAfter(line, fontdesc::kX);
    m_info.m_v = ReadFloatAfter(line, fontdesc::kY);
    m_info.m_width = ReadFloatAfter(line, fontdesc::kWidth);
    m_info.m_height = ReadFloatAfter(line, fontdesc::kHeight);
    m_info.m_offsetX = ReadIntAfter(line, fontdesc::kXOffset);
    m_info.m_offsetY = ReadIntAfter(line, fontdesc::kYOffset);
    m_info.m_advance = ReadFloatAfter(line, fontdesc::kXAdvance);
}

} // namespace vantoFont
