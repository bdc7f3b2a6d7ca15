#pragma once

#include <map>

// One bitmap face: the glyphs of a text font descriptor and the texture pages holding their images. A face is
// filled once at start-up (descriptor, pages, then merged button pictures with their pages) and read-only after.
class CTypeFace
{
public:
    struct _XGLYPH
    {
        unsigned int id = 0;
        float u1 = 0.0f; // pixel x until the glyph's page is attached
        float v1 = 0.0f; // pixel y until the glyph's page is attached
        float u2 = 0.0f;
        float v2 = 0.0f;
        int width = 0;
        int height = 0;
        int xoffset = 0;
        int yoffset = 0;
        int xadvance = 0;
        int page = 0;
        bool doNotColour = false; // button pictures keep their own colours
        std::map<unsigned int, int> kerningMap;

        int Kerning(unsigned int second) const;
    };
    typedef std::map<unsigned int, _XGLYPH> GlyphMap;

    // Page slots a descriptor may ask for; more is taken as a damaged file.
    static const int kMaxTexturePages = 32;
    // Largest glyph size, offset or advance accepted from a descriptor.
    static const int kMaxGlyphPixels = 4096;

    CTypeFace();
    virtual ~CTypeFace();
    CTypeFace(const CTypeFace&) = delete;
    CTypeFace& operator=(const CTypeFace&) = delete;

    void Free();

    // False (logged) for a descriptor the printer could not use: no size or line height, no pages or too many,
    // a glyph on a page that does not exist or with sizes out of range. The face is then left empty.
    bool LoadFromMem(const void* pData, unsigned long size);
    // Merges the glyphs of a second descriptor (button pictures) on new page slots after the face's own. The base
    // face's glyphs and metrics win. False (logged, face unchanged) for a damaged descriptor.
    bool AddFromMem(const void* pData, unsigned long size);
    // Attaches the next empty page slot. False when the texture cannot be made, when every slot is full, or when
    // a glyph of that page lies outside it (the slot then stays empty).
    bool LoadTexturePageFromMem(const void* pData, unsigned long size);

    unsigned int UTF8GetNextCharacter(const char** pp) const;
    const _XGLYPH* Glyph(unsigned int c) const;
    unsigned int StringWidth(const char* pStr) const;

    unsigned int TexturePage(int index) const;

    // Undo for a merge whose pages could not all be attached.
    struct Checkpoint
    {
        GlyphMap glyphs;
        unsigned long nrTexturePages = 0;
    };
    Checkpoint MakeCheckpoint() const;
    void RollBack(Checkpoint& checkpoint);

    int m_fontSize;
    int m_lineHeight;
    int m_base;
    unsigned long m_nrTexturePages;
    unsigned int* m_hTexturePage;
    GlyphMap m_glyphMap;

private:
    void ResizePages(unsigned long count);
    void ReleasePagesFrom(unsigned long first);
};
