/*
 * Keeps the newest 64 texts under one lock, dropping the oldest when full, until TakePrintedTexts
 * hands over the whole list and leaves it empty.
 */
#include "main/video/PrintStandIn.h"

#include <mutex>

namespace
{
constexpr size_t kKeptTexts = 64;
std::mutex s_mutex;
std::vector<PrintedText> s_printed;
}

void PrintStandIn(const PrintedText& printed)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    if (s_printed.size() >= kKeptTexts)
        s_printed.erase(s_printed.begin());
    s_printed.push_back(printed);
}

std::vector<PrintedText> TakePrintedTexts()
{
    std::lock_guard<std::mutex> lock(s_mutex);
    std::vector<PrintedText> taken;
    taken.swap(s_printed);
    return taken;
}
