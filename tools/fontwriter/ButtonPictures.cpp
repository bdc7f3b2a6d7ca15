/*
 * Draws the pictures of keys and controller buttons that texts show inline, as RGBA glyphs. For
 * each entry of kButtons, DrawButtonPictures measures the label first, since its width decides the
 * picture's width, then fills the shape and blends the label over it. That order matters:
 * DrawShape writes all four bytes of each pixel and would wipe out a label drawn earlier. Shape
 * sizes are fractions of the picture's height, so the pictures scale with the requested size.
 */
#include "fontwriter/ButtonPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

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
    kKeyCap,
    kCircle,
    kPill,
    kCross,
};

struct Button
{
    unsigned int id;
    Shape shape;
    Colour face;
    Colour ink;
    std::u32string label; // empty: none
};

const Colour kKeyFace = {232, 232, 228};
const Colour kKeyInk = {32, 36, 44};
const Colour kWhite = {255, 255, 255};
const Colour kGrey = {96, 100, 108};

// The keys of the README's table, and the controller buttons of the same rows.
const Button kButtons[] = {
    {kButtonA, Shape::kKeyCap, kKeyFace, kKeyInk, U"Enter"},
    {kButtonB, Shape::kKeyCap, kKeyFace, kKeyInk, U"Esc"},
    {kButtonOne, Shape::kKeyCap, kKeyFace, kKeyInk, U"1"},
    {kButtonTwo, Shape::kKeyCap, kKeyFace, kKeyInk, U"2"},
    {kButtonPlus, Shape::kKeyCap, kKeyFace, kKeyInk, U"+"},
    {kButtonMinus, Shape::kKeyCap, kKeyFace, kKeyInk, U"\u2212"},
    {kButtonHome, Shape::kKeyCap, kKeyFace, kKeyInk, U"Home"},
    {kButtonPad, Shape::kKeyCap, kKeyFace, kKeyInk, U"\u2190\u2191\u2193\u2192"},
    {kButtonA + kControllerPictures, Shape::kCircle, {60, 160, 70}, kWhite, U"A"},
    {kButtonB + kControllerPictures, Shape::kCircle, {200, 60, 60}, kWhite, U"B"},
    {kButtonOne + kControllerPictures, Shape::kCircle, {50, 100, 200}, kWhite, U"X"},
    {kButtonTwo + kControllerPictures, Shape::kCircle, {220, 170, 30}, kWhite, U"Y"},
    {kButtonPlus + kControllerPictures, Shape::kPill, kGrey, kWhite, U"Start"},
    {kButtonMinus + kControllerPictures, Shape::kPill, kGrey, kWhite, U"Back"},
    {kButtonHome + kControllerPictures, Shape::kCircle, kGrey, kWhite, U"\u2302"},
    {kButtonPad + kControllerPictures, Shape::kCross, kGrey, kWhite, U""},
};

// Whether a point (pixels from the picture's top-left corner) lies inside the shape of that size.
bool Inside(Shape shape, float x, float y, float width, float height)
{
    // Distances from the centre fold the four quadrants into one, so a single corner or arm is
    // tested for all sides.
    const float dx = std::fabs(x - width * 0.5f);
    const float dy = std::fabs(y - height * 0.5f);
    switch (shape)
    {
    case Shape::kKeyCap:
    case Shape::kPill:
    {
        // Half the height turns the ends of a pill into semicircles; a key gets small corners. At
        // height 40 the radii are 20 and 8.8.
        const float corner = shape == Shape::kPill ? height * 0.5f : height * 0.22f;
        // How far the point lies beyond the start of the rounded corner, 0 along the straight
        // part. With both at 0 the point is inside; otherwise it must be within the corner's
        // radius.
        const float ex = std::max(dx - (width * 0.5f - corner), 0.0f);
        const float ey = std::max(dy - (height * 0.5f - corner), 0.0f);
        return ex * ex + ey * ey <= corner * corner;
    }
    case Shape::kCircle:
        // The radius is half the height whatever the width, so a circle stays round in a wider
        // picture.
        return dx * dx + dy * dy <= height * height * 0.25f;
    case Shape::kCross:
        return (dx <= height * 0.17f && dy <= height * 0.5f) || (dy <= height * 0.17f && dx <= height * 0.5f);
    }
    return false;
}

// A key cap has a darker rim along its lower edge, the way a key stands out of the keyboard.
Colour FaceAt(const Button& button, float y, float height)
{
    // At height 50 the rim starts at 42: row 41, sampled at 41.5, keeps the face colour and rows
    // 42 to 49 are darkened.
    if (button.shape != Shape::kKeyCap || y < height * 0.84f)
        return button.face;
    return {uint8_t(button.face.r * 0.62f), uint8_t(button.face.g * 0.62f), uint8_t(button.face.b * 0.62f)};
}

// Smooths the edges by testing 4 x 4 points in each pixel and storing the share inside the shape
// as alpha.
void DrawShape(const Button& button, GlyphImage* picture)
{
    const int samples = 4;
    const float width = float(picture->width);
    const float height = float(picture->height);
    for (int y = 0; y < picture->height; ++y)
    {
        for (int x = 0; x < picture->width; ++x)
        {
            int covered = 0;
            for (int sy = 0; sy < samples; ++sy)
            {
                for (int sx = 0; sx < samples; ++sx)
                {
                    // Points sit in the middle of their sub-cells, at 0.125, 0.375, 0.625 and
                    // 0.875 of the pixel, so the sampling leans to no side.
                    const float fx = float(x) + (float(sx) + 0.5f) / samples;
                    const float fy = float(y) + (float(sy) + 0.5f) / samples;
                    covered += Inside(button.shape, fx, fy, width, height) ? 1 : 0;
                }
            }
            // Pixels outside the shape get the face colour too, with alpha 0, so filtering at the
            // edge does not mix in black.
            const Colour face = FaceAt(button, float(y) + 0.5f, height);
            uint8_t* p = &picture->rgba[(size_t(y) * size_t(picture->width) + size_t(x)) * 4];
            p[0] = face.r;
            p[1] = face.g;
            p[2] = face.b;
            // Half coverage gives 8 * 255 / 16 = 127, full coverage exactly 255. The product is an
            // int, so it does not overflow before the division.
            p[3] = uint8_t(covered * 255 / (samples * samples));
        }
    }
}

struct Label
{
    std::vector<GlyphImage> glyphs;
    int width = 0;
    int top = 0;    // highest glyph row above the pen line
    int bottom = 0; // lowest glyph row below it
};

// Lays the glyphs out along one line and finds the box around them. With advances of 10 and 12,
// the second glyph is shifted by 10 and the width becomes 22.
Label Measure(const std::u32string& text, const GlyphRaster& labels)
{
    Label label;
    int pen = 0;
    // Start values far outside normal offsets, so the first glyph replaces both.
    label.top = 1 << 20;
    label.bottom = -(1 << 20);
    for (char32_t c : text)
    {
        GlyphImage glyph;
        // A character that cannot be rendered is skipped and takes up no width.
        if (!labels.Render(unsigned(c), unsigned(c), &glyph))
            continue;
        label.top = std::min(label.top, glyph.yoffset);
        label.bottom = std::max(label.bottom, glyph.yoffset + glyph.height);
        // The offset becomes relative to the start of the label, so the pen must be added before
        // it advances.
        glyph.xoffset += pen;
        pen += glyph.xadvance;
        label.glyphs.push_back(std::move(glyph));
    }
    label.width = pen;
    // Without glyphs the start values would remain and upset the centring; this is the case for
    // the cross, whose label is empty.
    if (label.glyphs.empty())
        label.top = label.bottom = 0;
    return label;
}

// The label centred on the shape (its ink box, not its line, so capitals and arrows sit in the middle).
void DrawLabel(const Button& button, const Label& label, GlyphImage* picture)
{
    const int left = (picture->width - label.width) / 2;
    // Leaves out part of a key's darker lower edge, which lifts the label by half that amount.
    const int rim = button.shape == Shape::kKeyCap ? picture->height / 12 : 0;
    // Subtracting label.top turns the ink's position into the pen line's. At height 48 with rim 4
    // and ink from 5 to 25, top is (48 - 4 - 20) / 2 - 5 = 7, so the ink covers rows 12 to 31.
    const int top = (picture->height - rim - (label.bottom - label.top)) / 2 - label.top;
    for (const GlyphImage& glyph : label.glyphs)
    {
        for (int y = 0; y < glyph.height; ++y)
        {
            for (int x = 0; x < glyph.width; ++x)
            {
                const int px = left + glyph.xoffset + x;
                const int py = top + glyph.yoffset + y;
                if (px < 0 || py < 0 || px >= picture->width || py >= picture->height)
                    continue;
                // Only the glyph's alpha is used, as coverage; its colour gives way to the
                // button's ink.
                const float a = glyph.rgba[(size_t(y) * size_t(glyph.width) + size_t(x)) * 4 + 3] / 255.0f;
                uint8_t* p = &picture->rgba[(size_t(py) * size_t(picture->width) + size_t(px)) * 4];
                const uint8_t ink[3] = {button.ink.r, button.ink.g, button.ink.b};
                // Alpha is left as the shape set it, so ink beyond the shape's edge stays
                // invisible. At half coverage, face 232 and ink 32 give 132.
                for (int c = 0; c < 3; ++c)
                    p[c] = uint8_t(std::lround(p[c] * (1.0f - a) + ink[c] * a));
            }
        }
    }
}

} // namespace

std::vector<GlyphImage> DrawButtonPictures(int pictureSize, int lineHeight, const GlyphRaster& labels)
{
    std::vector<GlyphImage> pictures;
    for (const Button& button : kButtons)
    {
        // At size 40 a label 12 wide keeps the square, as 12 + 20 is less than 40, while one 60
        // wide makes the picture 80 wide.
        const Label label = Measure(button.label, labels);
        GlyphImage picture;
        picture.id = button.id;
        picture.height = pictureSize;
        // Words get room on either side; a single sign sits on a square key.
        picture.width = std::max(pictureSize, label.width + pictureSize / 2);
        // One empty pixel on the left, and with the advance of width + 2 another on the right.
        picture.xoffset = 1;
        picture.yoffset = (lineHeight - pictureSize) / 2;
        picture.xadvance = picture.width + 2;
        picture.rgba.assign(size_t(picture.width) * size_t(pictureSize) * 4, 0);
        DrawShape(button, &picture);
        DrawLabel(button, label, &picture);
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

} // namespace fontwriter
