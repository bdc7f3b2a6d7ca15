#pragma once

#include <vector>

namespace textinput
{
// The keys of the software keyboard overlay, laid out in its projection with y down and the centre at (0, 0). Three
// pages of thirty character keys (letters, accented letters, digits and signs) share one row of special keys.
namespace keys
{
enum class Kind
{
    kChar,
    kShift,
    kPage,
    kSpace,
    kBackspace,
    kCancel,
    kOK,
};

enum Direction
{
    kUp,
    kRight,
    kDown,
    kLeft,
};

struct Key
{
    Kind kind;
    float x, y, w, h; // top left and size
    char16_t lower;   // the character typed (character keys)
    char16_t upper;   // ... with shift on
};

static const int kNumPages = 3;

// The text field above the keys.
struct Field
{
    float x, y, w, h;
};
Field TextField();

// Every key of a page; the special keys come last and are the same on every page.
const std::vector<Key>& PageKeys(int page);
// The key under the point, or -1.
int KeyAt(const std::vector<Key>& keys, float x, float y);
// The key beside `key` that way: along its row with wrapping, or in the row above or below the one nearest its
// centre; `key` itself when there is none.
int Neighbour(const std::vector<Key>& keys, int key, Direction direction);
}
}
