#pragma once
// The remote's button pictures that texts show inline, drawn as flat shapes with a label.

#include <vector>

#include "fontwriter/FaceImage.h"
#include "fontwriter/GlyphRaster.h"

namespace fontwriter
{

// Code points the texts use for the pictures (the private use area, so they never clash with text).
enum ButtonPicture : unsigned int
{
    kButtonA = 0xE000,
    kButtonB = 0xE001,
    kButtonOne = 0xE002,
    kButtonTwo = 0xE003,
    kButtonPlus = 0xE004,
    kButtonMinus = 0xE005,
    kButtonHome = 0xE006,
    kButtonPad = 0xE007,
};

// One picture per button, `pictureSize` pixels square, sitting on the text face's line (`lineHeight`), labelled
// with glyphs of `labels`.
std::vector<GlyphImage> DrawButtonPictures(int pictureSize, int lineHeight, const GlyphRaster& labels);

} // namespace fontwriter
