#include "host/pad/UnplugSchedule.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace host
{
namespace
{
bool ParseMicroseconds(const std::string& text, uint64_t& out)
{
    if (text.empty())
        return false;
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const double seconds = std::strtod(begin, &end);
    // A day of clock time is far beyond any run; the bound also keeps the conversion in range.
    if (errno != 0 || end != begin + text.size() || !std::isfinite(seconds) || seconds < 0.0 || seconds > 86400.0)
        return false;
    out = static_cast<uint64_t>(std::llround(seconds * 1e6));
    return true;
}
}

bool UnplugSchedule::IsUnpluggedAt(uint64_t nowUs) const
{
    for (const Span& span : spans)
    {
        if (nowUs >= span.fromUs && nowUs < span.toUs)
            return true;
    }
    return false;
}

bool ParseUnplugSchedule(const std::string& text, UnplugSchedule& schedule, std::string& error)
{
    schedule = UnplugSchedule();
    size_t pos = 0;
    while (pos < text.size())
    {
        size_t comma = text.find(',', pos);
        if (comma == std::string::npos)
            comma = text.size();
        const std::string item = text.substr(pos, comma - pos);
        const size_t dash = item.find('-');
        UnplugSchedule::Span span;
        if (dash == std::string::npos || !ParseMicroseconds(item.substr(0, dash), span.fromUs) ||
            !ParseMicroseconds(item.substr(dash + 1), span.toUs) || span.fromUs >= span.toUs)
        {
            error = "bad unplug time '" + item + "' (expected A-B in clock seconds)";
            schedule = UnplugSchedule();
            return false;
        }
        schedule.spans.push_back(span);
        pos = comma + 1;
    }
    return true;
}
}
