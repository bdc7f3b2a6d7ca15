/*
 * Reads text font descriptors into a glyph map, attaches the page textures, and decodes and
 * measures UTF-8 texts with the result. LoadFromMem comes first and sets the number of page slots;
 * each LoadTexturePageFromMem then fills the first empty slot, so textures must arrive in page
 * order. AddFromMem appends glyphs and empty slots, which further page loads fill. Glyph
 * coordinates are pixels until their page is attached and fractions of the texture afterwards.
 * MakeCheckpoint before a merge and RollBack after it undo the merge together with its pages.
 */
#include "main/gfx/Font/TypeFace.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "libs/vantoFormats/FontDescriptor.h"
#include "libs/vantogl/vantogl.h"
#include "main/gfx/Font/ButtonPictures.h"

using fontdesc::LineKind;
using fontdesc::TextSpan;

namespace
{

const unsigned int kNoBreakSpace = 160;
const unsigned int kSpace = 32;
const unsigned int kUnderscore = 95;

// u2 and v2 stay 0 here, because they need the texture's size; LoadTexturePageFromMem works them
// out.
CTypeFace::_XGLYPH ReadGlyphLine(TextSpan line)
{
    const fontdesc::Glyph record = fontdesc::ParseGlyph(line);
    CTypeFace::_XGLYPH g;
    g.id = record.id;
    g.u1 = record.x;
    g.v1 = record.y;
    g.width = record.width;
    g.height = record.height;
    g.xoffset = record.xoffset;
    g.yoffset = record.yoffset;
    g.xadvance = record.xadvance;
    g.page = record.page;
    return g;
}

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

// A glyph the printer can draw without its sums running away: sizes, offsets and advance in range and a page that
// exists. Logs the first fault.
bool GlyphIsSane(const CTypeFace::_XGLYPH& g, int nrPages)
{
    const int m = CTypeFace::kMaxGlyphPixels;
    if (!InRange(g.width, 0, m) || !InRange(g.height, 0, m) || !InRange(g.xoffset, -m, m) ||
        !InRange(g.yoffset, -m, m) || !InRange(g.xadvance, -m, m))
    {
        vantoPrintf("Font: glyph %u has sizes out of range\n", g.id);
        return false;
    }
    if (g.page < 0 || g.page >= nrPages)
    {
        vantoPrintf("Font: glyph %u is on page %d of %d\n", g.id, g.page, nrPages);
        return false;
    }
    return true;
}

// Unlike a bad glyph, a kerning pair out of range does not fail the descriptor: both loaders just
// leave the pair out.
bool KerningIsSane(const fontdesc::Kerning& k)
{
    return InRange(k.amount, -CTypeFace::kMaxGlyphPixels, CTypeFace::kMaxGlyphPixels);
}

// Both values count as failure. 0 also marks an empty slot in m_hTexturePage, so it could not be
// stored as a texture.
bool IsFailedTexture(u32 handle) { return handle == 0 || handle == 0xFFFFFFFFu; }

} // namespace

// A no-break space without a pair of its own uses the pair for a plain space; a missing pair means
// no correction.
int CTypeFace::_XGLYPH::Kerning(unsigned int second) const
{
    auto it = kerningMap.find(second);
    if (it == kerningMap.end() && second == kNoBreakSpace)
        it = kerningMap.find(kSpace);
    return it == kerningMap.end() ? 0 : it->second;
}

CTypeFace::CTypeFace() : m_fontSize(0), m_lineHeight(0), m_base(0), m_nrTexturePages(0), m_hTexturePage(nullptr) {}

CTypeFace::~CTypeFace() { Free(); }

// The count is cleared last, because ReleasePagesFrom needs it to find the textures. The glyph map
// is not touched here; LoadFromMem clears it separately.
void CTypeFace::Free()
{
    m_fontSize = 0;
    m_lineHeight = 0;
    ReleasePagesFrom(0);
    delete[] m_hTexturePage;
    m_hTexturePage = nullptr;
    m_nrTexturePages = 0;
}

void CTypeFace::ReleasePagesFrom(unsigned long first)
{
    for (unsigned long i = first; i < m_nrTexturePages; ++i)
    {
        if (m_hTexturePage[i] != 0)
            vantoGlDeleteTextureRef(m_hTexturePage[i]);
        // A zeroed slot counts as empty again, and a second release passes over it.
        m_hTexturePage[i] = 0;
    }
}

// Handles of pages that remain are carried over and new slots start at 0, which means empty: going
// from 2 pages to 3 keeps handles 0 and 1 and leaves slot 2 open. The surplus textures are
// released through the old array, so that must happen before the array is replaced.
void CTypeFace::ResizePages(unsigned long count)
{
    unsigned int* pages = count ? new unsigned int[count]() : nullptr;
    for (unsigned long i = 0; i < count && i < m_nrTexturePages; ++i)
        pages[i] = m_hTexturePage[i];
    ReleasePagesFrom(count);
    delete[] m_hTexturePage;
    m_hTexturePage = pages;
    m_nrTexturePages = count;
}

// Collects the whole descriptor first and judges it at the end, since size, line height, pages and
// glyphs sit on separate lines. A kerning line counts only when its first glyph has already been
// read.
bool CTypeFace::LoadFromMem(const void* pData, unsigned long size)
{
    Free();
    m_glyphMap.clear();
    if (pData == nullptr)
        return false;
    const char* cursor = static_cast<const char*>(pData);
    const char* end = cursor + size;
    bool ok = true;
    while (cursor < end)
    {
        TextSpan line = fontdesc::NextLine(cursor, end);
        const LineKind kind = fontdesc::KindOf(line);
        if (kind == LineKind::kInfo)
        {
            m_fontSize = fontdesc::ParseInfo(line).size;
        }
        else if (kind == LineKind::kCommon)
        {
            const fontdesc::CommonInfo common = fontdesc::ParseCommon(line);
            m_lineHeight = common.lineHeight;
            m_base = common.base;
            const int pages = common.pages;
            // Checked before the cast to unsigned, where a negative count would turn into a huge
            // allocation.
            if (!InRange(pages, 1, kMaxTexturePages))
            {
                vantoPrintf("Font: a face cannot have %d pages\n", pages);
                ok = false;
                break;
            }
            // Going through 0 drops all old handles, so a repeated common line also starts with
            // empty slots.
            ResizePages(0);
            ResizePages(static_cast<unsigned long>(pages));
        }
        else if (kind == LineKind::kGlyph)
        {
            _XGLYPH g = ReadGlyphLine(line);
            // emplace keeps an existing entry, so the first of two glyphs with the same id wins.
            m_glyphMap.emplace(g.id, std::move(g));
        }
        else if (kind == LineKind::kKerning)
        {
            const fontdesc::Kerning k = fontdesc::ParseKerning(line);
            auto it = m_glyphMap.find(k.first);
            if (it != m_glyphMap.end() && KerningIsSane(k))
                it->second.kerningMap.emplace(k.second, k.amount);
        }
    }
    // Testing ok first avoids a second message after a refused page count.
    if (ok && (m_fontSize <= 0 || m_fontSize > kMaxGlyphPixels || m_lineHeight <= 0 || m_lineHeight > kMaxGlyphPixels ||
               m_nrTexturePages == 0))
    {
        vantoPrintf("Font: face without size, line height or pages (size %d, line height %d, %lu pages)\n", m_fontSize,
                    m_lineHeight, m_nrTexturePages);
        ok = false;
    }
    // Waits until the end because the page check needs the final page count.
    for (auto it = m_glyphMap.begin(); ok && it != m_glyphMap.end(); ++it)
        ok = GlyphIsSane(it->second, int(m_nrTexturePages));
    if (!ok)
    {
        Free();
        m_glyphMap.clear();
    }
    return ok;
}

// Works in two halves: the first reads and checks everything in local containers, the second
// changes the face and has no refusals left.
bool CTypeFace::AddFromMem(const void* pData, unsigned long size)
{
    if (pData == nullptr)
        return false;
    // Read everything aside first, so a damaged file changes nothing.
    GlyphMap added;
    std::map<std::pair<unsigned int, unsigned int>, int> baseKerning;
    // Stays 0 without a common line. The merge may then still add kerning, but any new glyph fails
    // the page check.
    int newPages = 0;
    const char* cursor = static_cast<const char*>(pData);
    const char* end = cursor + size;
    while (cursor < end)
    {
        TextSpan line = fontdesc::NextLine(cursor, end);
        const LineKind kind = fontdesc::KindOf(line);
        if (kind == LineKind::kCommon)
        {
            newPages = fontdesc::ParseCommon(line).pages;
        }
        else if (kind == LineKind::kGlyph)
        {
            _XGLYPH g = ReadGlyphLine(line);
            // An id the face already has is skipped here, though kerning lines for it are still
            // collected for the face's own glyph.
            if (m_glyphMap.find(g.id) == m_glyphMap.end())
                added.emplace(g.id, std::move(g));
        }
        else if (kind == LineKind::kKerning)
        {
            const fontdesc::Kerning k = fontdesc::ParseKerning(line);
            if (!KerningIsSane(k))
                continue;
            if (m_glyphMap.find(k.first) != m_glyphMap.end())
                baseKerning.emplace(std::make_pair(k.first, k.second), k.amount);
            else if (added.find(k.first) != added.end())
                added[k.first].kerningMap.emplace(k.second, k.amount);
        }
    }
    const int basePages = int(m_nrTexturePages);
    // A face with 30 pages can take at most 2 more.
    if (!InRange(newPages, 0, kMaxTexturePages - basePages))
    {
        vantoPrintf("Font: cannot merge %d pages into a face of %d\n", newPages, basePages);
        return false;
    }
    for (const auto& entry : added)
    {
        // Page numbers still count from 0 within the second descriptor here, so they are checked
        // against its own page count.
        if (!GlyphIsSane(entry.second, newPages))
            return false;
    }

    ResizePages(static_cast<unsigned long>(basePages + newPages));
    for (auto& entry : added)
    {
        // Shifts the page behind the face's own: page 1 merged into a face of 2 pages becomes page
        // 3.
        entry.second.page += basePages;
        entry.second.doNotColour = true;
        m_glyphMap.emplace(entry.first, std::move(entry.second));
    }
    // Each first glyph was found in the map while reading, so the index creates no new entry. A
    // pair the face already has keeps its amount.
    for (const auto& pair : baseKerning)
        m_glyphMap[pair.first.first].kerningMap.emplace(pair.first.second, pair.second);
    return true;
}

bool CTypeFace::LoadTexturePageFromMem(const void* pData, unsigned long size)
{
    if (pData == nullptr)
        return false;
    u32 texture = vantoGlLoadTexture(pData, u32(size));
    if (IsFailedTexture(texture))
    {
        vantoPrintf("Font: page texture could not be made\n");
        return false;
    }
    // The first empty slot decides which page this is; the caller gives no number.
    unsigned long slot = 0;
    while (slot < m_nrTexturePages && m_hTexturePage[slot] != 0)
        ++slot;
    if (slot == m_nrTexturePages)
    {
        VANTO_ASSERT_MSG(0, "0 && \"Too many texture pages loaded!!!!!\"");
        // The texture already exists at this point, so each refusal from here on must delete it.
        vantoGlDeleteTextureRef(texture);
        return false;
    }
    const float w = float(vantoGlGetTextureWidth(texture));
    const float h = float(vantoGlGetTextureHeight(texture));
    // Sizes above 0 are also needed for the divisions below.
    bool inside = w > 0.0f && h > 0.0f;
    for (auto it = m_glyphMap.begin(); inside && it != m_glyphMap.end(); ++it)
    {
        const _XGLYPH& g = it->second;
        if (g.page != int(slot))
            continue;
        // Still in pixels: a glyph at x 250 with width 10 ends at 260 and is refused on a page 256
        // wide.
        inside = g.u1 >= 0.0f && g.v1 >= 0.0f && g.u1 + float(g.width) <= w && g.v1 + float(g.height) <= h;
        if (!inside)
            vantoPrintf("Font: glyph %u lies outside its %gx%g page\n", g.id, w, h);
    }
    if (!inside)
    {
        vantoGlDeleteTextureRef(texture);
        return false;
    }
    // Filled only after all glyphs of the page have passed, so a refused texture leaves their
    // coordinates in pixels for another try.
    m_hTexturePage[slot] = texture;
    for (auto& entry : m_glyphMap)
    {
        _XGLYPH& g = entry.second;
        if (g.page != int(slot))
            continue;
        // u1 and v1 must be divided first, since u2 and v2 build on the results. At x 64 with
        // width 32 on a page 256 wide, u1 becomes 0.25 and u2 0.375. The empty-slot rule keeps a
        // page from being divided twice.
        g.u1 = g.u1 / w;
        g.v1 = g.v1 / h;
        g.u2 = g.u1 + float(g.width) / w;
        g.v2 = g.v1 + float(g.height) / h;
    }
    return true;
}

// Answers one code point and moves the pointer past it; 0 means the end of the text or a malformed
// sequence. Only multi-byte characters go through ButtonPictureShown.
unsigned int CTypeFace::UTF8GetNextCharacter(const char** pp) const
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(*pp);
    const unsigned int b0 = p[0];
    if (b0 < 0x80)
    {
        // The terminator is not stepped over, so reading on keeps answering the end.
        if (b0 != 0)
            *pp += 1;
        return b0;
    }
    unsigned int c;
    int length;
    if ((b0 & 0xE0) == 0xC0)
    {
        c = b0 & 0x1F;
        length = 2;
    }
    else if ((b0 & 0xF0) == 0xE0)
    {
        c = b0 & 0x0F;
        length = 3;
    }
    else if ((b0 & 0xF8) == 0xF0)
    {
        c = b0 & 0x07;
        length = 4;
    }
    else
    {
        // Texts come from disc files: a bad byte ends the text with a log line instead of stopping the program.
        vantoPrintf("Language: Misformed utf8\n");
        // Steps over up to 4 bytes but stops at the terminator, so the pointer stays within the
        // text.
        int skipped = 1;
        while (skipped < 4 && p[skipped] != 0)
            ++skipped;
        *pp += skipped;
        return 0;
    }
    for (int i = 1; i < length; ++i)
    {
        // A sequence cut short by the terminator ends the text there.
        if (p[i] == 0)
        {
            *pp += i;
            return 0;
        }
        // Each further byte adds six bits: the bytes C2 A0 give 2 * 64 + 32 = 160, the no-break
        // space.
        c = (c << 6) | (p[i] & 0x3F);
    }
    *pp += length;
    return ButtonPictureShown(c);
}

// Tries the character itself, then a plain space for a no-break space, then the underscore. Null
// means that not even the underscore exists. The pointer leads into m_glyphMap and holds as long
// as that entry does.
const CTypeFace::_XGLYPH* CTypeFace::Glyph(unsigned int c) const
{
    auto it = m_glyphMap.find(c);
    if (it == m_glyphMap.end() && c == kNoBreakSpace)
        it = m_glyphMap.find(kSpace);
    if (it == m_glyphMap.end())
        it = m_glyphMap.find(kUnderscore);
    return it == m_glyphMap.end() ? nullptr : &it->second;
}

unsigned int CTypeFace::StringWidth(const char* pStr) const
{
    if (pStr == nullptr)
        return 0;
    unsigned int w = 0;
    const _XGLYPH* previous = nullptr;
    for (unsigned int c = UTF8GetNextCharacter(&pStr); c != 0; c = UTF8GetNextCharacter(&pStr))
    {
        auto it = m_glyphMap.find(c);
        if (it == m_glyphMap.end())
            continue;
        if (previous != nullptr)
        {
            auto pair = previous->kerningMap.find(c);
            if (pair != previous->kerningMap.end())
                w += unsigned(pair->second);
        }
        w += unsigned(it->second.xadvance);
        previous = &it->second;
    }
    if (previous != nullptr)
        w = w - unsigned(previous->xadvance) + unsigned(previous->width);
    return w;
}

unsigned int CTypeFace::TexturePage(int index) const
{
    VANTO_ASSERT_MSG(index >= 0 && index < (int)m_nrTexturePages,
                     "index >=0 && index < (int)m_nrTexturePages && \"Out of bounds!\"");
    // An index out of range answers 0, the same as a slot with no texture yet.
    if (index < 0 || index >= int(m_nrTexturePages))
        return 0;
    return m_hTexturePage[index];
}

// Copies the glyphs but only the number of pages, not their handles. The face's own pages should
// be attached before this, or RollBack would bring back pixel coordinates for pages that keep
// their textures.
CTypeFace::Checkpoint CTypeFace::MakeCheckpoint() const
{
    Checkpoint checkpoint;
    checkpoint.glyphs = m_glyphMap;
    checkpoint.nrTexturePages = m_nrTexturePages;
    return checkpoint;
}

// Shrinking the slots deletes the textures attached since the checkpoint. The swap also removes
// kerning merged into the face's own glyphs, and leaves the merged map in the checkpoint, which
// therefore serves only once.
void CTypeFace::RollBack(Checkpoint& checkpoint)
{
    ResizePages(checkpoint.nrTexturePages);
    m_glyphMap.swap(checkpoint.glyphs);
}
