#pragma once

// The scene graph's small font library: a text font descriptor read into sorted glyph arrays, one page per
// texture. Loaders do their work in their constructors and hand what they made to the caller.
//
// Every loader takes the end of the descriptor as well as a cursor into it: descriptors read from the disc carry
// no terminating NUL, so nothing here reads past `end`.

namespace vantoFont
{

struct GlyphInfo
{
    GlyphInfo();

    unsigned int m_c;
    float m_u;
    float m_v;
    float m_width;
    float m_height;
    float m_advance;
    int m_offsetX;
    int m_offsetY;
    unsigned int m_flags;
};

struct GlyphSet
{
    static const unsigned int kFastLookupSize = 127;

    GlyphSet();
    ~GlyphSet();
    GlyphSet(const GlyphSet&) = delete;
    GlyphSet& operator=(const GlyphSet&) = delete;

    // Orders the glyphs by code point and fills the direct table of code points below 127.
    void Sort();
    static int cmp(const void* a, const void* b);

    int m_size;
    int m_lineHeight;
    GlyphInfo* m_infos;
    unsigned int m_num;
    GlyphInfo m_fastLookup[kFastLookupSize];
};

typedef void (*DeleteTextureCB)(unsigned int texture);
DeleteTextureCB GetDeleteTextureCB();

struct Page
{
    Page(unsigned int texture, bool ownsTexture);
    ~Page();
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    void Append(Page* page);

    GlyphSet* m_glyphs;
    unsigned int m_texture;
    float m_textureScale;
    float m_scale;
    Page* m_next;
    bool m_ownsTexture;
};

struct Typeface
{
    Typeface();
    ~Typeface();
    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;

    void AddPage(Page* page);

    Page* m_pages;
    char* m_name;
    float m_size;
    float m_defaultSize;
    float m_newline;
};

// Reads the info and common lines; leaves *mem at the descriptor's third line.
struct TypefaceLoader
{
    TypefaceLoader(const void** mem, const void* end);

    unsigned int m_numPages;
    Typeface* m_typeface;
};

// Makes the page texture from a texture file image and reads the glyph set that follows *mem.
struct PageLoader
{
    PageLoader(const void** mem, const void* end, const void* texData, unsigned long texSize);

    Page* m_p;
};

// Finds "chars count=" at or after *mem and reads that many glyph lines (fewer when the descriptor ends first).
struct GlyphSetLoader
{
    GlyphSetLoader(const void** mem, const void* end);

    GlyphSet* m_gs;
};

// Reads the glyph line at *mem and moves *mem past it.
struct GlyphInfoLoader
{
    GlyphInfoLoader(const void** mem, const void* end);

    GlyphInfo m_info;
};

// Debug checks that a descriptor is there and starts with its info line.
void SanityCheck(const void** mem, const void* end);
bool StartsWithInfo(const void* text, const void* end);

} // namespace vantoFont
