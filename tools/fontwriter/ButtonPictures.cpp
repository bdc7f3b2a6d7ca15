#include "fontwriter/ButtonPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace fontwriter
{

namespace
{

struct Colour
{
    uint8_t r, g, b;
};

enum class Shape
{
    kCircle,
    kRoundedSquare,
    kCross,
};

struct Button
{
    unsigned int id;
    Shape shape;
    Colour colour;
    unsigned int label; // 0: none
};

const Button kButtons[] = {
    {kButtonA, Shape::kCircle, {70, 110, 200}, 'A'},       {kButtonB, Shape::kRoundedSquare, {200, 60, 60}, 'B'},
    {kButtonOne, Shape::kCircle, {90, 90, 90}, '1'},       {kButtonTwo, Shape::kCircle, {90, 90, 90}, '2'},
    {kButtonPlus, Shape::kCircle, {90, 90, 90}, '+'},      {kButtonMinus, Shape::kCircle, {90, 90, 90}, 0x2212},
    {kButtonHome, Shape::kCircle, {60, 150, 220}, 0x2302}, {kButtonPad, Shape::kCross, {90, 90, 90}, 0},
};

// Whether a point in the unit square (0..1 both ways) lies inside the shape.
bool Inside(Shape shape, float x, float y)
{
    const float dx = x - 0.5f;
    const float dy = y - 0.5f;
    switch (shape)
    {
    case Shape::kCircle:
        return dx * dx + dy * dy <= 0.25f;
    case Shape::kRoundedSquare:
    {
        const float corner = 0.2f;
        const float ex = std::max(std::fabs(dx) - (0.5f - corner), 0.0f);
        const float ey = std::max(std::fabs(dy) - (0.5f - corner), 0.0f);
        return ex * ex + ey * ey <= corner * corner;
    }
    case Shape::kCross:
        return (std::fabs(dx) <= 0.17f && std::fabs(dy) <= 0.5f) || (std::fabs(dy) <= 0.17f && std::fabs(dx) <= 0.5f);
    }
    return false;
}

void DrawShape(const Button& button, GlyphImage* picture)
{
    const int n = picture->width;
    const int samples = 4;
    for (int y = 0; y < n; ++y)
    {
        for (int x = 0; x < n; ++x)
        {
            int covered = 0;
            for (int sy = 0; sy < samples; ++sy)
            {
                for (int sx = 0; sx < samples; ++sx)
                {
                    const float fx = (float(x) + (float(sx) + 0.5f) / samples) / float(n);
                    const float fy = (float(y) + (float(sy) + 0.5f) / samples) / float(n);
                    covered += Inside(button.shape, fx, fy) ? 1 : 0;
                }
            }
            uint8_t* p = &picture->rgba[(size_t(y) * size_t(n) + size_t(x)) * 4];
            p[0] = button.colour.r;
            p[1] = button.colour.g;
            p[2] = button.colour.b;
            p[3] = uint8_t(covered * 255 / (samples * samples));
        }
    }
}

// White label centred on the shape.
void DrawLabel(unsigned int label, const GlyphRaster& labels, GlyphImage* picture)
{
    GlyphImage glyph;
    if (label == 0 || !labels.Render(label, label, &glyph))
        return;
    const int n = picture->width;
    const int left = (n - glyph.width) / 2;
    const int top = (n - glyph.height) / 2;
    for (int y = 0; y < glyph.height; ++y)
    {
        for (int x = 0; x < glyph.width; ++x)
        {
            const int px = left + x;
            const int py = top + y;
            if (px < 0 || py < 0 || px >= n || py >= n)
                continue;
            const float a = glyph.rgba[(size_t(y) * size_t(glyph.width) + size_t(x)) * 4 + 3] / 255.0f;
            uint8_t* p = &picture->rgba[(size_t(py) * size_t(n) + size_t(px)) * 4];
            for (int c = 0; c < 3; ++c)
                p[c] = uint8_t(std::lround(p[c] * (1.0f - a) + 255.0f * a));
        }
    }
}

} // namespace

std::vector<GlyphImage> DrawButtonPictures(int pictureSize, int lineHeight, const GlyphRaster& labels)
{
    std::vector<GlyphImage> pictures;
    for (const Button& button : kButtons)
    {
        GlyphImage picture;
        picture.id = button.id;
        picture.width = pictureSize;
        picture.height = pictureSize;
        picture.xoffset = 1;
        picture.yoffset = (lineHeight - pictureSize) / 2;
        picture.xadvance = pictureSize + 2;
        picture.rgba.assign(size_t(pictureSize) * size_t(pictureSize) * 4, 0);
        DrawShape(button, &picture);
        DrawLabel(button.label, labels, &picture);
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

} // namespace fontwriter
