#pragma once
// The button pictures that texts show inline: for each of the remote's buttons the key that stands for it on the
// keyboard, and the game controller's button that stands for it. The game shows the controller's set while a
// controller was the last thing used.

#include <vector>

#include "fontwriter/FaceImage.h"
#include "fontwriter/GlyphRaster.h"

namespace fontwriter
{

// Code points the texts use for the pictures (the private use area, so they never clash with text): the keys.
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
// The controller's picture of a button sits this far above the key's.
constexpr unsigned int kControllerPictures = 0x10;

// One picture per button and set, `pictureSize` pixels high (keys with a word on them are wider), sitting on the
// text face's line (`lineHeight`), labelled with glyphs of `labels`.
std::vector<GlyphImage> DrawButtonPictures(int pictureSize, int lineHeight, const GlyphRaster& labels);

} // namespace fontwriter
