#pragma once
// A picture the texture writer paints into: flat fills, gradients, rectangles, borders, discs,
// rings and captions in the built-in font, each blended over what is already there.

#include <cstdint>
#include <string>

#include "libs/vantoFormats/TplEncoder.h"

namespace texwriter
{

struct Colour
{
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

class Canvas
{
public:
    Canvas(uint32_t width, uint32_t height);

    void Fill(Colour c);
    // Over the whole picture, or over the rectangle given (a width of 0 for the whole).
    void Gradient(bool vertical, Colour from, Colour to, int x = 0, int y = 0, int width = 0, int height = 0);
    void Rect(int x, int y, int width, int height, Colour c);
    void Border(int width, Colour c);
    void Disc(float cx, float cy, float radius, Colour c);
    void Ring(float cx, float cy, float outer, float inner, Colour c);
    // Lines split at '\n'; each glyph dot becomes a scale x scale square. A centred text has each
    // line centred on x instead of starting there.
    void Text(int x, int y, int scale, Colour c, const std::string& text, bool centred);
    static int TextWidth(const std::string& line, int scale);

    uint32_t Width() const { return m_picture.width; }
    uint32_t Height() const { return m_picture.height; }
    const tpl::Picture& Picture() const { return m_picture; }

private:
    void Blend(int x, int y, Colour c);
    void Set(int x, int y, Colour c);

    tpl::Picture m_picture;
};

} // namespace texwriter
