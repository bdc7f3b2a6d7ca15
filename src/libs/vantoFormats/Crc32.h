#pragma once

// Name hash behind string ids, font faces, effects and layout layers.
// Folded per byte before hashing: ASCII upper case to lower case, then '/' to '\',
// so "Fonts/Default" and "fonts\default" name the same thing.

unsigned int crc32(const void* data, unsigned int length);

// 0xFFFFFFFF for a null pointer, 0 for the empty string.
unsigned int Crc32StringA(const char* s);
