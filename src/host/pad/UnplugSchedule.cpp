#include "host/pad/UnplugSchedule.h"

#include "host/clock/Clock.h"

namespace host
{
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
        if (dash == std::string::npos || !ParseClockSeconds(item.substr(0, dash), span.fromUs) ||
            !ParseClockSeconds(item.substr(dash + 1), span.toUs) || span.fromUs >= span.toUs)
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
