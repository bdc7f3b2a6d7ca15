/*
 * Builds the keyboard's pages as flat lists of rectangles and answers which key lies under a point
 * or next to another key. Each list holds thirty character keys, row by row, then the six special
 * keys. That order is relied on: neighbours along a row are found by stepping through the list,
 * and an index means the same place on every page, so the focus survives a page change.
 */
#include "main/frontend/screens/wii/SoftwareKeyboardKeys.h"

#include <cmath>

namespace textinput
{
namespace keys
{
namespace
{
const int kColumns = 10;
const int kCharRows = 3;
const float kPitchX = 58.0f;
const float kPitchY = 58.0f;
const float kKeyW = 54.0f;
const float kKeyH = 52.0f;
const float kLeftEdge = -290.0f;
const float kFirstRowY = -80.0f;
// Below the last character row: -80 + 3 * 58 + 6 = 100, the 6 setting the special keys slightly
// apart.
const float kSpecialRowY = kFirstRowY + kCharRows * kPitchY + 6.0f;

// Lower and upper case of each page, row after row. Only characters the names' table and the fonts hold; no '%',
// which a name loses anyway.
const char16_t* const kLower[kNumPages] = {
    u"qwertyuiopasdfghjkl-zxcvbnm.,'",
    u"àáâäãåæçèéêëìíîïñòóôöõøœùúûüýß",
    u"1234567890!?&@#*()+=€$£¥:;/_\"~",
};
// Must match the lower-case table position by position, with thirty characters a page, since
// BuildPage reads both at the same index. The page of digits and signs is the same in both, so
// shift changes nothing there.
const char16_t* const kUpper[kNumPages] = {
    u"QWERTYUIOPASDFGHJKL-ZXCVBNM.,'",
    u"ÀÁÂÄÃÅÆÇÈÉÊËÌÍÎÏÑÒÓÔÖÕØŒÙÚÛÜÝß",
    u"1234567890!?&@#*()+=€$£¥:;/_\"~",
};

struct Special
{
    Kind kind;
    float width;
};
// Cancel and OK wide enough for their words in every language ("Abbrechen", "Aceptar").
const Special kSpecials[] = {{Kind::kShift, 62.0f},     {Kind::kPage, 62.0f},    {Kind::kSpace, 96.0f},
                             {Kind::kBackspace, 62.0f}, {Kind::kCancel, 158.0f}, {Kind::kOK, 120.0f}};

std::vector<Key> BuildPage(int page)
{
    std::vector<Key> keys;
    for (int i = 0; i < kColumns * kCharRows; ++i)
    {
        // Index 13 on page 0, the f, is column 3 of row 1: x = -290 + 3 * 58 = -116 and y = -80 +
        // 58 = -22.
        const float x = kLeftEdge + static_cast<float>(i % kColumns) * kPitchX;
        const float y = kFirstRowY + static_cast<float>(i / kColumns) * kPitchY;
        keys.push_back(Key{Kind::kChar, x, y, kKeyW, kKeyH, kLower[page][i], kUpper[page][i]});
    }
    float x = kLeftEdge;
    for (const Special& special : kSpecials)
    {
        keys.push_back(Key{special.kind, x, kSpecialRowY, special.width, kKeyH, 0, 0});
        // Widths differ, so x is carried along with a gap of 4 after each key; the row runs from
        // -290 to 290.
        x += special.width + 4.0f;
    }
    return keys;
}

float CentreX(const Key& key) { return key.x + key.w * 0.5f; }
}

Field TextField() { return Field{kLeftEdge, kFirstRowY - 80.0f, kColumns * kPitchX - 4.0f, 62.0f}; }

const std::vector<Key>& PageKeys(int page)
{
    // Built on the first call and kept for the rest of the run, so references handed out stay
    // valid when the page changes.
    static const std::vector<Key> kPages[kNumPages] = {BuildPage(0), BuildPage(1), BuildPage(2)};
    return kPages[page >= 0 && page < kNumPages ? page : 0];
}

int KeyAt(const std::vector<Key>& keys, float x, float y)
{
    for (size_t i = 0; i < keys.size(); ++i)
    {
        const Key& key = keys[i];
        // The right and bottom edges are left out. The first key ends at -236 and the next starts
        // at -232, so a pointer between them hits nothing.
        if (x >= key.x && x < key.x + key.w && y >= key.y && y < key.y + key.h)
            return static_cast<int>(i);
    }
    return -1;
}

int Neighbour(const std::vector<Key>& keys, int key, Direction direction)
{
    if (key < 0 || key >= static_cast<int>(keys.size()))
        return 0;
    const Key& from = keys[static_cast<size_t>(key)];
    if (direction == kLeft || direction == kRight)
    {
        // Keys of one row are neighbours in the list; the row wraps round.
        int first = key;
        // Comparing floats for equality works here because all keys of a row get their y from the
        // same calculation.
        while (first > 0 && keys[static_cast<size_t>(first - 1)].y == from.y)
            --first;
        int last = key;
        while (last + 1 < static_cast<int>(keys.size()) && keys[static_cast<size_t>(last + 1)].y == from.y)
            ++last;
        const int count = last - first + 1;
        // Left is a step of count - 1 so that the remainder never goes negative: from key 10, the
        // start of row 1, (0 + 9) % 10 leads to key 19.
        const int step = direction == kRight ? 1 : count - 1;
        return first + (key - first + step) % count;
    }
    // The row above or below, wrapping from the special row to the top and back.
    std::vector<float> rows;
    // Collects each row's y once, which needs the keys of a row to stand together in the list.
    for (const Key& k : keys)
        if (rows.empty() || rows.back() != k.y)
            rows.push_back(k.y);
    size_t row = 0;
    while (rows[row] != from.y)
        ++row;
    // With rows 0 to 3, up from the top gives (0 + 4 - 1) % 4 = 3, the special row.
    const size_t target = direction == kDown ? (row + 1) % rows.size() : (row + rows.size() - 1) % rows.size();
    int best = key;
    float bestDistance = 0.0f;
    for (size_t i = 0; i < keys.size(); ++i)
    {
        if (keys[i].y != rows[target])
            continue;
        const float distance = std::fabs(CentreX(keys[i]) - CentreX(from));
        // While best is still the starting key, the first candidate is taken whatever its
        // distance; after that only a strictly nearer one wins, so a tie goes to the left. Down
        // from v, centre -89, finds space at -110 (21 away) before backspace at -27 (62 away).
        if (best == key || distance < bestDistance)
        {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}
}
}
