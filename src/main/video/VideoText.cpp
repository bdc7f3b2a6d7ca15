/*
 * Draws each text at once, then records it in a mutex-guarded list that is emptied when taken.
 */
#include "main/video/VideoText.h"

#include "main/gfx/Font/Font.h"

#include <mutex>

namespace
{
constexpr size_t kKeptTexts = 64;
std::mutex s_mutex;
std::vector<PrintedText> s_printed;
}

void PrintVideoText(const PrintedText& printed)
{
    CFont font(printed.face, printed.size);
    font.m_colour = printed.colour;
    Print(font, printed.flags, printed.x, printed.y, printed.width, printed.height, printed.text.c_str());

    std::lock_guard<std::mutex> lock(s_mutex);
    // With 64 texts kept, the oldest is dropped first, so a 65th still leaves 64.
    if (s_printed.size() >= kKeptTexts)
        s_printed.erase(s_printed.begin());
    s_printed.push_back(printed);
}

std::vector<PrintedText> TakePrintedTexts()
{
    std::lock_guard<std::mutex> lock(s_mutex);
    std::vector<PrintedText> taken;
    // Swapping empties the shared list, so no record is handed out twice.
    taken.swap(s_printed);
    return taken;
}
