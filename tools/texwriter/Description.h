#pragma once
// The texture writer's text description of a picture: one command per line, '#' at the start of
// a line for comments, colours as #rrggbb or #rrggbbaa.
//
//   size 512 256                      picture size (comes first)
//   format rgba8                      i4 i8 ia4 ia8 rgb565 rgb5a3 rgba8 ci4 ci8 ci14x2 cmpr
//   palette rgb5a3                    ia8 rgb565 rgb5a3 (indexed formats)
//   mipmaps 3                         stored levels, the base level included
//   fill #203060
//   gradient vertical #203060 #000000 (or horizontal; x y width height after the colours limit it to a rectangle)
//   rect 10 10 100 20 #ffffff80
//   border 4 #ffffff
//   disc 128 128 40 #ff0000
//   ring 128 128 100 80 #ffffff
//   polygon #ffffff 0 0 0 40 28 28    (corners x y, three or more)
//   text 20 40 30 #ffffff Hello\nWorld (DejaVu Sans at 30 pixels, the capitals' tops at y 40; x may be
//                                     "center"; the rest of the line is the text, in UTF-8)
//   bold center 40 30 #ffffff Hello   (the same in DejaVu Sans Bold)

#include <string>

#include "libs/vantoFormats/TplEncoder.h"

namespace texwriter
{

struct Description
{
    tpl::Picture picture;
    tpl::EncodeOptions options;
};

bool ParseTexelFormat(const std::string& name, tpl::TexelFormat* out);
bool ParsePaletteFormat(const std::string& name, tpl::PaletteFormat* out);
// False with "line N: reason" in `error` on the first line that cannot be understood.
bool ParseDescription(const std::string& text, Description* out, std::string* error);

} // namespace texwriter
