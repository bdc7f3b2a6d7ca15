#include "texwriter/Canvas.h"

#include <cmath>

#include "texwriter/BitmapFont.h"

namespace texwriter
{

Canvas::Canvas(uint32_t width, uint32_t height)
{
    m_picture.width = width;
    m_picture.height = height;
    m_picture.rgba.assign(size_t(width) * height * 4, 0);
}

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
    const uint32_t sa = c.a, da = p[3] * (255 - sa) / 255, oa = sa + da;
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
    Rect(0, width, width, h - 2 * width, c);
    Rect(w - width, width, width, h - 2 * width, c);
}

void Canvas::Disc(float cx, float cy, float radius, Colour c) { Ring(cx, cy, radius, 0.0f, c); }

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

int Canvas::TextWidth(const std::string& line, int scale)
{
    if (line.empty())
        return 0;
    return (int(line.size()) * kGlyphAdvance - (kGlyphAdvance - kGlyphWidth)) * scale;
}

void Canvas::Text(int x, int y, int scale, Colour c, const std::string& text, bool centred)
{
    int penY = y;
    size_t start = 0;
    for (;;)
    {
        const size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        int penX = centred ? x - TextWidth(line, scale) / 2 : x;
        for (char ch : line)
        {
            const uint8_t* rows = GlyphRows(ch);
            for (int row = 0; row < kGlyphHeight; ++row)
                for (int col = 0; col < kGlyphWidth; ++col)
                    if (rows[row] & (0x10 >> col))
                        Rect(penX + col * scale, penY + row * scale, scale, scale, c);
            penX += kGlyphAdvance * scale;
        }
        if (end == std::string::npos)
            break;
        start = end + 1;
        penY += (kGlyphHeight + 3) * scale;
    }
}

} // namespace texwriter
