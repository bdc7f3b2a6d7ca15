#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Text the videos draw over their picture (subtitles, the damaged-frame message), printed with the game's fonts
// into the open display list. The newest few are also kept, so tests can see what was shown.
struct PrintedText
{
    uint32_t face;
    int size;
    uint32_t colour;
    int flags;
    int x, y, width, height;
    std::string text;
};

void PrintVideoText(const PrintedText& printed);
std::vector<PrintedText> TakePrintedTexts();
