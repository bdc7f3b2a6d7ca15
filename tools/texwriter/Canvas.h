#pragma once
// A picture the texture writer paints into: flat fills, gradients, rectangles, borders, discs,
// rings, polygons and captions in the menus' faces, each blended over what is already there.

#include <cstdint>
#include <string>
#include <vector>

#include "fontwriter/GlyphRaster.h"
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
    // Filled with the even-odd rule; points in pixels, edges smoothed.
    void Polygon(const std::vector<float>& xy, Colour c);
    // UTF-8 lines split at '\n', the first with its capitals' tops at y, each line the face's line height
    // below the one before. A centred text has each line centred on x instead of starting there.
    void Text(int x, int y, const fontwriter::GlyphRaster& face, Colour c, const std::string& text, bool centred);

    uint32_t Width() const { return m_picture.width; }
    uint32_t Height() const { return m_picture.height; }
    const tpl::Picture& Picture() const { return m_picture; }

private:
    void Blend(int x, int y, Colour c);
    void Set(int x, int y, Colour c);

    tpl::Picture m_picture;
};

} // namespace texwriter
