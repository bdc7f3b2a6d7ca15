#pragma once
// A built-in 5x7 dot font for printing ASCII captions into authored textures.

#include <cstdint>

namespace texwriter
{

constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
// Cell advance, including one column of spacing.
constexpr int kGlyphAdvance = 6;

// Seven rows, bit 4 the leftmost column. Characters outside printable ASCII give '?'.
const uint8_t* GlyphRows(char c);

} // namespace texwriter
