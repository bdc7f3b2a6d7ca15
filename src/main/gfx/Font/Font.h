#pragma once

class CTypeFace;

// A face name, a size in the caller's units and a colour. The face is chosen per call from the size the text
// will have on the screen under the current transform, and cached until that size changes.
class CFont
{
public:
    CFont(unsigned int typeFace, int size);
    virtual ~CFont() {}

    CTypeFace* TypeFace(int idealSize) const;

    int StringWidth(const char* pStr) const;
    void StringSize(const char* pStr, int& width, int& height, int maxWidth) const;
    // The same without rounding the size on screen to whole pixels, and a whole unit added to the results before
    // they are truncated: for texts printed unsnapped.
    void StringSizeNoSnap(const char* pStr, int& width, int& height, int maxWidth) const;
    int GetLargestFittingSize(int maxSize, const char* pStr, int width, int height, bool bAllowWrap);

    unsigned int m_typeFace;
    int m_size;
    unsigned int m_colour;
    int m_forcedFaceSize; // -1: none; else every lookup asks for this pixel size

private:
    mutable int m_cachedSize;
    mutable CTypeFace* m_pCachedFace;
    mutable unsigned int m_cachedGeneration;
};

// Print flags.
enum
{
    kPrintCentreX = 2,
    kPrintRight = 4,
    kPrintCentreY = 8,
    kPrintBottom = 16,
};

// Draws the text wrapped into the box; answers the number of glyphs drawn. The box origin snaps to whole pixels.
int Print(const CFont& fnt, int flags, int sx, int sy, int width, int height, const char* pStr);
// The same without snapping, for texts that move smoothly.
int PrintNoSnap(const CFont& fnt, int flags, float sx, float sy, float width, float height, const char* pStr);
// printf-style text of less than 4096 bytes; longer output is cut.
int PrintFormated(const CFont& fnt, int flags, int sx, int sy, int width, int height, const char* fmt, ...)
    __attribute__((format(printf, 7, 8)));
