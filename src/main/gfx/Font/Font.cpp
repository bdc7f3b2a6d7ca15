/*
 * Measures and draws wrapped UTF-8 text with bitmap faces chosen by the height the text has on
 * screen. ChooseFace sends the font size through the current transform, and both drawing and
 * measuring start from the face and scale it finds. DrawText lays the text out in face pixels
 * under its own matrices, then puts the caller's matrices and colour back. Print and PrintNoSnap
 * share it and differ in whether positions go to whole pixels. CFont remembers its last face until
 * the size or the font manager's generation changes.
 */
#include "main/gfx/Font/Font.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "base/vantoAssert.h"
#include "libs/vantogl/vantogl.h"
#include "main/gfx/Font/FontManager.h"
#include "main/gfx/Font/TextFit.h"
#include "main/gfx/Font/TextWrapper.h"
#include "main/gfx/Font/TypeFace.h"

namespace
{

// The size looked up when a font is made with size 0; the font then takes the size of the face
// found.
const int kDefaultLookupSize = 50;
// Well below the largest 32-bit int, about 2.1e9.
const float kIntRange = 1.0e8f;
const int kFormatBufferSize = 4096;

// Float to int for sizes from the transform: NaN and runaway values must not reach an int conversion.
int ToInt(float value)
{
    // Written as a negation because a comparison with NaN is false: NaN enters here along with
    // very low values, and the self-comparison then tells them apart.
    if (!(value > -kIntRange))
        return value != value ? 0 : -int(kIntRange);
    if (value > kIntRange)
        return int(kIntRange);
    return int(value);
}

struct Point
{
    float x, y;
};

// Uses the matrices current at the call, so DrawText has to make its calls before it loads its
// own.
Point Transform(float x, float y)
{
    Point p;
    float z;
    vantoGlTransformPoint(x, y, 0.0f, &p.x, &p.y, &z);
    return p;
}

// The face for the text's height on screen and the factor from face pixels to viewport pixels. False when the
// text would be no pixel high (scaled away) or no face exists.
struct ScreenFace
{
    // The text's origin in viewport pixels.
    Point origin; // S
    // The point one font size right of and below the origin, also in viewport pixels; the distance
    // between the two gives the scale on each axis.
    Point corner; // F
    CTypeFace* face;
    float fScale;
};

bool ChooseFace(const CFont& fnt, float sx, float sy, ScreenFace& out)
{
    out.origin = Transform(sx, sy);
    out.corner = Transform(sx + float(fnt.m_size), sy + float(fnt.m_size));
    // A size of 20 under a scale of 1.5 spans 30 pixels, so a 30 pixel face is asked for. If the
    // face found is 24 high, fScale becomes 1.25.
    const int idealSize = ToInt(0.5f + (out.corner.y - out.origin.y));
    if (idealSize <= 0)
        return false;
    out.face = fnt.TypeFace(idealSize);
    if (out.face == nullptr || out.face->m_fontSize <= 0)
        return false;
    out.fScale = float(idealSize) / float(out.face->m_fontSize);
    return true;
}

struct Box
{
    float x, y, width, height;
};

// Where a print's lines land, gathered for the text-fit check while the glyphs are drawn: face pixels from the
// print's origin, then viewport pixels.
class InkTracker
{
public:
    InkTracker(float originX, float originY, float scale) : m_x(originX), m_y(originY), m_scale(scale) {}

    // Only ends the current line. The next rectangle opens with the first glyph, so a line without
    // ink takes no entry.
    void StartLine() { m_open = false; }
    void Glyph(float left, float top, float width, float height)
    {
        if (m_count >= int(CTextWrapper::kMaxLines))
            return;
        if (!m_open)
        {
            m_ink[m_count++] = textfit::Rect{left, top, left + width, top + height};
            m_open = true;
            return;
        }
        textfit::Rect& r = m_ink[m_count - 1];
        r = textfit::Rect{std::min(r.left, left), std::min(r.top, top), std::max(r.right, left + width),
                          std::max(r.bottom, top + height)};
    }
    textfit::Rect OnScreen(const textfit::Rect& r) const
    {
        return textfit::Rect{m_x + m_scale * r.left, m_y + m_scale * r.top, m_x + m_scale * r.right,
                             m_y + m_scale * r.bottom};
    }
    // The lines in viewport pixels; answers how many.
    int Finish()
    {
        // Converts in place, so it must run once, after the last glyph. Until then Lines gives
        // face pixels.
        for (int i = 0; i < m_count; ++i)
            m_ink[i] = OnScreen(m_ink[i]);
        return m_count;
    }
    const textfit::Rect* Lines() const { return m_ink; }

private:
    float m_x, m_y, m_scale;
    bool m_open = false;
    int m_count = 0;
    textfit::Rect m_ink[CTextWrapper::kMaxLines];
};

// Tells the text-fit check what a print laid out, in the caller's units.
void ReportFit(const CFont& fnt, const ScreenFace& screen, int nrLines, float boxWidth, float boxHeight, u32 colour,
               InkTracker& ink, const char* pStr)
{
    // A font size of 20 that spans 30 pixels gives 1.5 pixels per unit. Zero or negative results
    // leave below, because the reciprocals are needed.
    const float pixelsPerUnitX = fnt.m_size != 0 ? (screen.corner.x - screen.origin.x) / float(fnt.m_size) : 0.0f;
    const float pixelsPerUnitY = fnt.m_size != 0 ? (screen.corner.y - screen.origin.y) / float(fnt.m_size) : 0.0f;
    if (pixelsPerUnitX <= 0.0f || pixelsPerUnitY <= 0.0f)
        return;
    const float lineHeight = float(screen.face->m_lineHeight);
    textfit::PrintedText printed;
    printed.text = pStr;
    printed.box = ink.OnScreen(textfit::Rect{0.0f, 0.0f, boxWidth, boxHeight});
    printed.unitsPerPixelX = 1.0f / pixelsPerUnitX;
    printed.unitsPerPixelY = 1.0f / pixelsPerUnitY;
    printed.pixelSize = screen.fScale * float(screen.face->m_fontSize);
    printed.lines = nrLines;
    // A quarter of a line is allowed as slack: a box 95 high with lines of 32 holds (95 + 8) / 32,
    // so 3 lines, where a bare division would give 2. The answer is at least 1.
    printed.linesTheBoxHolds =
        lineHeight > 0.0f ? std::max(1, ToInt((boxHeight + 0.25f * lineHeight) / lineHeight)) : 1;
    // The colour's alpha is the low byte of both the current colour and the font's.
    const unsigned opacity = (colour & 0xFFu) * (fnt.m_colour & 0xFFu);
    // Counts as visible from about half opacity: alphas of 255 and 128 just reach the limit, while
    // 180 and 180 give 32400 and miss 32640.
    printed.visible = opacity >= 128u * 255u;
    printed.drawn = opacity > 0u;
    printed.inkCount = ink.Finish();
    printed.lineInk = ink.Lines();
    textfit::NotePrint(printed);
}

// Answers the number of glyphs drawn, which is 0 for a null string or when no face fits. Both
// cases return before any matrix is pushed, so pushes and pops stay paired.
int DrawText(const CFont& fnt, int flags, const Box& box, const char* pStr, bool snap)
{
    ScreenFace screen;
    if (pStr == nullptr || !ChooseFace(fnt, box.x, box.y, screen))
        return 0;
    const CTypeFace& face = *screen.face;
    const Point b = Transform(box.x + box.width, box.y + box.height);
    // From here the layout is in face pixels: a box 300 viewport pixels wide at a scale of 1.25 is
    // 240 wide.
    float boxWidth = (b.x - screen.origin.x) / screen.fScale;
    float boxHeight = (b.y - screen.origin.y) / screen.fScale;
    if (snap)
    {
        boxWidth = float(ToInt(boxWidth));
        boxHeight = float(ToInt(boxHeight));
    }

    // Three matrix stacks are saved and replaced, so that glyphs can be placed in face pixels from
    // the text's origin. The translation is in viewport pixels and is not affected by the scale
    // that follows it.
    const int oldMode = vantoGlGetMatrixMode();
    vantoGlMatrixMode(1);
    vantoGlPushMatrix();
    vantoGlLoadIdentity();
    vantoGlPixelMode();
    vantoGlMatrixMode(3);
    vantoGlPushMatrix();
    vantoGlLoadIdentity();
    // Snapping rounds the origin to the nearest pixel, so 10.6 becomes 11.
    const float originX = snap ? float(ToInt(0.5f + screen.origin.x)) : screen.origin.x;
    const float originY = snap ? float(ToInt(0.5f + screen.origin.y)) : screen.origin.y;
    vantoGlTranslate(originX, originY, 0.0f);
    vantoGlScale(screen.fScale);
    vantoGlMatrixMode(2);
    vantoGlPushMatrix();
    vantoGlLoadIdentity();
    vantoGlUpdateMatrix();

    const u32 oldColour = vantoGlGetColor();
    vantoGlColor(oldColour);
    vantoGlColorMultiply(fnt.m_colour);

    CTextWrapper wrapper;
    const int nrLines = int(wrapper.Format(unsigned(ToInt(boxWidth)), &face, pStr));
    const int blockHeight = nrLines * face.m_lineHeight;
    float fy = 0.0f;
    // Snapped centring divides whole numbers: a box of 101 and a block of 64 start at 18, without
    // snapping at 18.5. A block taller than the box starts above it and spills over at both ends.
    // Centring wins when both flags are set.
    if (flags & kPrintCentreY)
        fy = snap ? float((ToInt(boxHeight) - blockHeight) / 2) : (boxHeight - float(blockHeight)) * 0.5f;
    else if (flags & kPrintBottom)
        fy = boxHeight - float(blockHeight);

    const bool checkFit = textfit::Enabled();
    InkTracker ink(originX, originY, screen.fScale);
    int drawn = 0;
    // Makes the first glyph bind its texture page; later ones bind only when the page changes.
    int boundPage = -1;
    // The line height is added in the loop header, so a line skipped by continue still takes up
    // its space.
    for (int i = 0; i < nrLines; ++i, fy += float(face.m_lineHeight))
    {
        const CTextWrapper::_LINE& line = wrapper.Line(i);
        const int lineWidth = int(line.width);
        float fx = 0.0f;
        if (flags & kPrintCentreX)
            fx = snap ? float((ToInt(boxWidth) - lineWidth) / 2) : (boxWidth - float(lineWidth)) * 0.5f;
        else if (flags & kPrintRight)
            fx = boxWidth - float(lineWidth);
        if (line.pStr == nullptr)
            continue;
        ink.StartLine();
        const char* p = line.pStr;
        const CTypeFace::_XGLYPH* previous = nullptr;
        for (unsigned long n = 0; n < line.nrCharacters; ++n)
        {
            // Moves p past one character, which may be several bytes; n counts characters.
            const unsigned int c = face.UTF8GetNextCharacter(&p);
            const CTypeFace::_XGLYPH* glyph = face.Glyph(c);
            // A character without a glyph takes no room, and the previous glyph stays the one to
            // advance and kern from.
            if (glyph == nullptr)
                continue;
            // The advance waits for the next glyph because kerning depends on the pair: an advance
            // of 12 with a kerning of -1 moves 11.
            if (previous != nullptr)
                fx += float(previous->xadvance + previous->Kerning(c));
            if (glyph->page != boundPage)
            {
                vantoGlSetTexture(face.TexturePage(glyph->page));
                boundPage = glyph->page;
            }
            // The colour is set only where a line starts or changes between tinted glyphs and
            // those that keep their own colours.
            if (glyph->doNotColour && (previous == nullptr || !previous->doNotColour))
            {
                // White with the font's alpha: 0x336699C0 becomes 0xFFFFFFC0, so the picture keeps
                // its colours but still takes the font's opacity.
                vantoGlColor(fnt.m_colour | 0xFFFFFF00u);
            }
            else if (!glyph->doNotColour && (previous == nullptr || previous->doNotColour))
            {
                vantoGlColor(oldColour);
                vantoGlColorMultiply(fnt.m_colour);
            }
            vantoGlDrawNonRotatableSpriteTLUV(fx + float(glyph->xoffset), fy + float(glyph->yoffset), 0.0f,
                                              float(glyph->width), float(glyph->height), glyph->u1, glyph->v1,
                                              glyph->u2, glyph->v2);
            // Glyphs without an area leave no ink and would only widen the line's rectangle.
            if (checkFit && glyph->width > 0 && glyph->height > 0)
                ink.Glyph(fx + float(glyph->xoffset), fy + float(glyph->yoffset), float(glyph->width),
                          float(glyph->height));
            ++drawn;
            previous = glyph;
        }
    }

    if (checkFit)
        ReportFit(fnt, screen, nrLines, boxWidth, boxHeight, oldColour, ink, pStr);

    // Puts back the colour, each of the three stacks and the matrix mode that the caller had.
    vantoGlColor(oldColour);
    vantoGlMatrixMode(3);
    vantoGlPopMatrix();
    vantoGlMatrixMode(2);
    vantoGlPopMatrix();
    vantoGlMatrixMode(1);
    vantoGlPopMatrix();
    vantoGlMatrixMode(oldMode);
    return drawn;
}

} // namespace

CFont::CFont(unsigned int typeFace, int size)
    : m_typeFace(typeFace), m_size(size), m_colour(0xFFFFFFFFu), m_forcedFaceSize(-1), m_cachedSize(0),
      m_pCachedFace(nullptr), m_cachedGeneration(0)
{
    // If no face is found the size stays 0, and the measuring methods then answer 0.
    if (m_size == 0)
    {
        CTypeFace* face = CFontManager::ms_instance.FindTypeFace(m_typeFace, kDefaultLookupSize);
        if (face != nullptr)
            m_size = face->m_fontSize;
    }
}

// A forced size replaces the one asked for. The cached face is reused only for the same size and
// generation; a failed lookup is not remembered, so it is tried again at the next call.
CTypeFace* CFont::TypeFace(int idealSize) const
{
    if (m_forcedFaceSize != -1)
        idealSize = m_forcedFaceSize;
    const unsigned int generation = CFontManager::ms_instance.Generation();
    if (m_pCachedFace != nullptr && idealSize == m_cachedSize && generation == m_cachedGeneration)
        return m_pCachedFace;
    m_pCachedFace = CFontManager::ms_instance.FindTypeFace(m_typeFace, idealSize);
    m_cachedSize = idealSize;
    m_cachedGeneration = generation;
    return m_pCachedFace;
}

int CFont::StringWidth(const char* pStr) const
{
    ScreenFace screen;
    // A size of 0 is refused because the scale below divides by it.
    if (pStr == nullptr || m_size == 0 || !ChooseFace(*this, 0.0f, 0.0f, screen))
        return 0;
    // Goes from face pixels to viewport pixels and then to caller units: a face width of 80 at a
    // scale of 1.25 is 100 pixels, and at 1.5 pixels per unit that rounds to 67.
    const int w = ToInt(screen.fScale * float(screen.face->StringWidth(pStr)));
    const float fScreenScaleX = (screen.corner.x - screen.origin.x) / float(m_size);
    if (fScreenScaleX == 0.0f)
        return 0;
    return ToInt(0.5f + float(w) / fScreenScaleX);
}

namespace
{
// Without snapping the on-screen size keeps its fraction of a pixel and the results round up.
void MeasureString(const CFont& fnt, const char* pStr, int& width, int& height, int maxWidth, bool snap)
{
    width = 0;
    height = 0;
    ScreenFace screen;
    if (pStr == nullptr || fnt.m_size == 0 || !ChooseFace(fnt, 0.0f, 0.0f, screen))
        return;
    // For a height of 30.4 pixels and a 24 pixel face, the snapped scale is 30 / 24 = 1.25, while
    // this one is 30.9 / 24 = 1.2875.
    if (!snap)
        screen.fScale = (0.5f + (screen.corner.y - screen.origin.y)) / float(screen.face->m_fontSize);
    // Wraps at the same width in face pixels as DrawText would, so the line count matches a print
    // in a box that wide.
    const Point m = Transform(float(maxWidth), 0.0f);
    const float boxWidth = (m.x - screen.origin.x) / screen.fScale;
    CTextWrapper wrapper;
    const int nrLines = int(wrapper.Format(unsigned(ToInt(boxWidth)), screen.face, pStr));
    height = ToInt(screen.fScale * float(nrLines) * float(screen.face->m_lineHeight));
    for (int i = 0; i < nrLines; ++i)
    {
        const int lineWidth = ToInt(screen.fScale * float(wrapper.Line(i).width));
        if (lineWidth > width)
            width = lineWidth;
    }
    // A width of 66.2 units becomes 66 with snapping and 67 without.
    const float rounding = snap ? 0.5f : 1.0f;
    const float fScreenScaleX = (screen.corner.x - screen.origin.x) / float(fnt.m_size);
    const float fScreenScaleY = (screen.corner.y - screen.origin.y) / float(fnt.m_size);
    width = fScreenScaleX != 0.0f ? ToInt(rounding + float(width) / fScreenScaleX) : 0;
    height = fScreenScaleY != 0.0f ? ToInt(rounding + float(height) / fScreenScaleY) : 0;
}
} // namespace

void CFont::StringSize(const char* pStr, int& width, int& height, int maxWidth) const
{
    MeasureString(*this, pStr, width, height, maxWidth, true);
}

void CFont::StringSizeNoSnap(const char* pStr, int& width, int& height, int maxWidth) const
{
    MeasureString(*this, pStr, width, height, maxWidth, false);
}

// Tries sizes from maxSize down and lays the text out again for each, so the cost grows with
// maxSize. The answer is 1 when nothing fits. With wrapping allowed only the height decides.
int CFont::GetLargestFittingSize(int maxSize, const char* pStr, int width, int height, bool bAllowWrap)
{
    const int savedSize = m_size;
    int answer = 1;
    for (int size = maxSize; size >= 1; --size)
    {
        // StringSize reads the font's own size, so it is changed for the trial and restored after
        // the loop.
        m_size = size;
        int w = 0;
        int h = 0;
        StringSize(pStr, w, h, width);
        if (h <= height && (w <= width || bAllowWrap))
        {
            answer = size;
            break;
        }
    }
    m_size = savedSize;
    return answer;
}

int Print(const CFont& fnt, int flags, int sx, int sy, int width, int height, const char* pStr)
{
    return DrawText(fnt, flags, Box{float(sx), float(sy), float(width), float(height)}, pStr, true);
}

int PrintNoSnap(const CFont& fnt, int flags, float sx, float sy, float width, float height, const char* pStr)
{
    return DrawText(fnt, flags, Box{sx, sy, width, height}, pStr, false);
}

int PrintFormated(const CFont& fnt, int flags, int sx, int sy, int width, int height, const char* fmt, ...)
{
    char buff[kFormatBufferSize];
    va_list args;
    va_start(args, fmt);
    // The result is the length the whole text needs, even when the buffer cuts it at 4095
    // characters and a closing zero. A negative result means the formatting failed, and nothing is
    // printed.
    const int length = std::vsnprintf(buff, sizeof(buff), fmt, args);
    va_end(args);
    VANTO_ASSERT_MSG(length < kFormatBufferSize, "strlen( buff ) < 4096: Buffer overrun!");
    if (length < 0)
        return 0;
    return Print(fnt, flags, sx, sy, width, height, buff);
}
