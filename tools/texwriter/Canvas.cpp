/*
 * Draws shapes, gradients and text into an RGBA picture in memory. Every drawing method ends in
 * Set, which replaces a pixel, or Blend, which lays a colour over it; both ignore positions
 * outside the picture, so shapes may hang over its edges. Alpha is straight, not multiplied into
 * the colours. Text is decoded from UTF-8, laid out line by line, and blended using each glyph's
 * alpha as coverage.
 */
#include "texwriter/Canvas.h"

#include <algorithm>
#include <cmath>

namespace texwriter
{

Canvas::Canvas(uint32_t width, uint32_t height)
{
    m_picture.width = width;
    m_picture.height = height;
    // Starts as transparent black. The cast comes first so that the product is not computed in 32
    // bits.
    m_picture.rgba.assign(size_t(width) * height * 4, 0);
}

// Replaces all four channels, alpha included, so it can also make a pixel more transparent.
void Canvas::Set(int x, int y, Colour c)
{
    if (x < 0 || y < 0 || x >= int(Width()) || y >= int(Height()))
        return;
    uint8_t* p = &m_picture.rgba[(size_t(y) * Width() + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

// Source over destination.
void Canvas::Blend(int x, int y, Colour c)
{
    if (x < 0 || y < 0 || x >= int(Width()) || y >= int(Height()))
        return;
    if (c.a == 255)
        return Set(x, y, c);
    uint8_t* p = &m_picture.rgba[(size_t(y) * Width() + x) * 4];
    // da is the share of the old pixel that still shows. Alpha 128 over an opaque pixel gives da
    // 127 and oa 255, so red 255 over red 0 becomes 128.
    const uint32_t sa = c.a, da = p[3] * (255 - sa) / 255, oa = sa + da;
    // Both colours are fully transparent here, and the division below would be by zero.
    if (oa == 0)
        return;
    const uint8_t src[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i)
        p[i] = uint8_t((src[i] * sa + p[i] * da + oa / 2) / oa);
    p[3] = uint8_t(oa);
}

void Canvas::Fill(Colour c)
{
    for (uint32_t y = 0; y < Height(); ++y)
        for (uint32_t x = 0; x < Width(); ++x)
            Set(int(x), int(y), c);
}

// Replaces pixels rather than blending. A width of 0 or less selects the whole canvas, whatever
// the other bounds say.
void Canvas::Gradient(bool vertical, Colour from, Colour to, int x0, int y0, int width, int height)
{
    if (width <= 0)
    {
        x0 = y0 = 0;
        width = int(Width());
        height = int(Height());
    }
    const int steps = vertical ? height : width;
    for (int y = y0; y < y0 + height; ++y)
        for (int x = x0; x < x0 + width; ++x)
        {
            const int i = vertical ? y - y0 : x - x0;
            // Dividing by steps - 1 makes the last pixel reach the end colour exactly: five steps
            // give 0, 0.25, 0.5, 0.75 and 1. A single step keeps the start colour.
            const float t = steps > 1 ? float(i) / float(steps - 1) : 0.0f;
            auto mix = [t](uint8_t a, uint8_t b) { return uint8_t(std::lround(a + (float(b) - float(a)) * t)); };
            Set(x, y, {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)});
        }
}

void Canvas::Rect(int x, int y, int width, int height, Colour c)
{
    for (int j = y; j < y + height; ++j)
        for (int i = x; i < x + width; ++i)
            Blend(i, j, c);
}

void Canvas::Border(int width, Colour c)
{
    const int w = int(Width()), h = int(Height());
    Rect(0, 0, w, width, c);
    Rect(0, h - width, w, width, c);
    // The side strips leave out the rows already covered by the top and bottom, so a translucent
    // colour is not blended twice in the corners.
    Rect(0, width, width, h - 2 * width, c);
    Rect(w - width, width, width, h - 2 * width, c);
}

void Canvas::Disc(float cx, float cy, float radius, Colour c) { Ring(cx, cy, radius, 0.0f, c); }

// Tests the distance from each pixel's centre, with both radii inclusive and no softened edge. A
// disc is a ring with inner radius 0, which excludes nothing.
void Canvas::Ring(float cx, float cy, float outer, float inner, Colour c)
{
    for (uint32_t y = 0; y < Height(); ++y)
        for (uint32_t x = 0; x < Width(); ++x)
        {
            const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d <= outer && d >= inner)
                Blend(int(x), int(y), c);
        }
}

// Takes corners as x, y pairs and closes the outline itself. Edges are softened by testing 16
// points in each pixel, and overlapping parts follow the even-odd rule.
void Canvas::Polygon(const std::vector<float>& xy, Colour c)
{
    const size_t corners = xy.size() / 2;
    const int samples = 4;
    for (uint32_t y = 0; y < Height(); ++y)
        for (uint32_t x = 0; x < Width(); ++x)
        {
            int covered = 0;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx)
                {
                    const float px = float(x) + (float(sx) + 0.5f) / samples;
                    const float py = float(y) + (float(sy) + 0.5f) / samples;
                    bool inside = false;
                    for (size_t i = 0, j = corners - 1; i < corners; j = i++)
                    {
                        const float xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
                        // The first test holds only for an edge that crosses the sample's row, so
                        // a horizontal edge never reaches the division. Each crossing to the right
                        // of the sample flips inside.
                        if ((yi > py) != (yj > py) && px < xi + (py - yi) * (xj - xi) / (yj - yi))
                            inside = !inside;
                    }
                    covered += inside ? 1 : 0;
                }
            // Coverage scales the alpha: 8 of 16 points at alpha 255 blend with 127.
            if (covered > 0)
                Blend(int(x), int(y), {c.r, c.g, c.b, uint8_t(c.a * covered / (samples * samples))});
        }
}

namespace
{
// The next code point of a UTF-8 text; 0xFFFD for a malformed sequence.
char32_t NextCharacter(const std::string& text, size_t& i)
{
    // At least one byte is consumed per call, so the loop in Lay always comes to an end.
    const unsigned char b0 = static_cast<unsigned char>(text[i++]);
    int more = b0 < 0x80 ? 0 : (b0 & 0xE0) == 0xC0 ? 1 : (b0 & 0xF0) == 0xE0 ? 2 : (b0 & 0xF8) == 0xF0 ? 3 : -1;
    if (more < 0)
        return 0xFFFD;
    // The mask keeps the lead byte's payload, 0x1F, 0x0F or 0x07 for one to three further bytes.
    // C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
    char32_t c = more == 0 ? b0 : b0 & (0x3F >> more);
    for (; more > 0; --more)
    {
        // The offending byte is not consumed, so the next call starts with it.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return 0xFFFD;
        c = (c << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return c;
}

struct Line
{
    std::vector<fontwriter::GlyphImage> glyphs; // xoffset counted from the line's start
    int width = 0;
};

Line Lay(const std::string& text, const fontwriter::GlyphRaster& face)
{
    Line line;
    for (size_t i = 0; i < text.size();)
    {
        const char32_t c = NextCharacter(text, i);
        fontwriter::GlyphImage glyph;
        // A character the face cannot render is dropped and takes up no width.
        if (!face.Render(unsigned(c), unsigned(c), &glyph))
            continue;
        // The offset is shifted before the width grows, so it counts the advances of the earlier
        // glyphs only.
        glyph.xoffset += line.width;
        line.width += glyph.xadvance;
        line.glyphs.push_back(std::move(glyph));
    }
    return line;
}
}

// y is the top of the first line's capitals, not of its cell. When centred, x is the middle, and
// each line is centred by its own width.
void Canvas::Text(int x, int y, const fontwriter::GlyphRaster& face, Colour c, const std::string& text, bool centred)
{
    // Where the capitals start below the line's top.
    fontwriter::GlyphImage capital;
    const int capTop = face.Render('H', 'H', &capital) ? capital.yoffset : 0;
    int lineTop = y - capTop;
    size_t start = 0;
    for (;;)
    {
        const size_t end = text.find('\n', start);
        const Line line = Lay(text.substr(start, end == std::string::npos ? std::string::npos : end - start), face);
        const int left = centred ? x - line.width / 2 : x;
        for (const fontwriter::GlyphImage& glyph : line.glyphs)
            for (int gy = 0; gy < glyph.height; ++gy)
                for (int gx = 0; gx < glyph.width; ++gx)
                {
                    // Only the glyph's alpha is read; the colour comes from c.
                    const uint8_t coverage = glyph.rgba[(size_t(gy) * size_t(glyph.width) + size_t(gx)) * 4 + 3];
                    if (coverage > 0)
                        Blend(left + glyph.xoffset + gx, lineTop + glyph.yoffset + gy,
                              {c.r, c.g, c.b, uint8_t(c.a * coverage / 255)});
                }
        if (end == std::string::npos)
            break;
        start = end + 1;
        lineTop += face.LineHeight();
    }
}

} // namespace texwriter
