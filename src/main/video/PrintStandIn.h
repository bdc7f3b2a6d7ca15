#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Stand-in for the font printing until it lands: the video's texts are kept (the newest few) instead of drawn,
// so they can be checked.
struct PrintedText
{
    uint32_t face;
    int size;
    uint32_t colour;
    int flags;
    int x, y, width, height;
    std::string text;
};

void PrintStandIn(const PrintedText& printed);
std::vector<PrintedText> TakePrintedTexts();
