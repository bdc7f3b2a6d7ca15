#pragma once

// The built-in face, linked into the program so that text prints before any file is read: a text font
// descriptor and its one page as a texture file image. Written at build time by the font writer.
extern const unsigned char system_font_fnt_data[];
extern const unsigned long system_font_fnt_len;
extern const unsigned char system_font_tex_data[];
extern const unsigned long system_font_tex_len;
