/*
 * Draws text as small bitmaps, one quad for each lit cell of a 3 by 5 grid. PrintDebugText counts
 * the lines to place the block, then walks the text line by line, with LineLength giving the
 * extent and GlyphFor the bitmap. All distances derive from size, which is the height of a whole
 * line.
 */
#include "libs/Platform/DebugTextStandIn.h"

#include "libs/vantogl/vantogl.h"

#include <cctype>
#include <cstring>

namespace
{
constexpr int kGlyphColumns = 3;
constexpr int kGlyphRows = 5;

struct Glyph
{
    char letter;
    unsigned char rows[kGlyphRows]; // three bits a row, left column in bit 2
};

const Glyph kGlyphs[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 3, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 1, 1}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'C', {7, 4, 4, 4, 7}}, {'F', {7, 4, 6, 4, 4}},
    {'G', {7, 4, 5, 5, 7}}, {'O', {7, 5, 5, 5, 7}}, {'P', {7, 5, 7, 4, 4}}, {'S', {7, 4, 7, 1, 7}},
    {'U', {5, 5, 5, 5, 7}}, {'=', {0, 7, 0, 7, 0}}, {'-', {0, 0, 7, 0, 0}}, {' ', {0, 0, 0, 0, 0}},
};
// Drawn for a character that has no entry above: every cell is lit, so it shows as a solid block.
const Glyph kUnknown = {'?', {7, 7, 7, 7, 7}};

const Glyph& GlyphFor(char c)
{
    // The table holds capitals only, so small letters are drawn as capitals.
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const Glyph& glyph : kGlyphs)
        if (glyph.letter == upper)
            return glyph;
    return kUnknown;
}

size_t LineLength(const char* line)
{
    const char* end = std::strchr(line, '\n');
    return end != nullptr ? static_cast<size_t>(end - line) : std::strlen(line);
}
}

void PrintDebugText(int flags, float x, float y, float width, float height, float size, const char* text)
{
    // With size 12 a cell is 2 and the advance 8: three columns and one empty one.
    const float cell = size / (kGlyphRows + 1); // one empty row of leading under each line
    const float advance = cell * (kGlyphColumns + 1);
    int lines = 1;
    for (const char* at = text; *at != 0; ++at)
        if (*at == '\n')
            ++lines;
    float top = y;
    if (flags & 8)
        top = y + (height - lines * size) * 0.5f;

    for (const char* line = text;; line += LineLength(line) + 1)
    {
        const size_t length = LineLength(line);
        float left = x;
        // The gap after the last glyph is not counted: with cell 2, four characters measure 4 * 8
        // - 2 = 30.
        if (flags & 2)
            left = x + (width - (length * advance - cell)) * 0.5f;
        for (size_t i = 0; i < length; ++i)
        {
            const Glyph& glyph = GlyphFor(line[i]);
            for (int row = 0; row < kGlyphRows; ++row)
                for (int column = 0; column < kGlyphColumns; ++column)
                    if (glyph.rows[row] & (4 >> column))
                        vantoGlDrawQuadTL(left + i * advance + column * cell, top + row * cell, 0.0f, cell, cell);
        }
        top += size;
        // Leaving here keeps the loop's step, which skips the newline, from going past the
        // terminator.
        if (line[length] == 0)
            break;
    }
}
