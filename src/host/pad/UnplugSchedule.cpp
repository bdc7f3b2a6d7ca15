/*
 * Parses a text of A-B time spans and tells whether a clock time falls inside one of them.
 */
#include "host/pad/UnplugSchedule.h"

#include "host/clock/Clock.h"
#include "host/clock/TimedSettingItems.h"

namespace host
{
bool UnplugSchedule::IsUnpluggedAt(uint64_t nowUs) const
{
    for (const Span& span : spans)
    {
        // The end is exclusive: a span from 2000000 to 5000000 covers 2000000 but no longer
        // 5000000.
        if (nowUs >= span.fromUs && nowUs < span.toUs)
            return true;
    }
    return false;
}

bool ParseUnplugSchedule(const std::string& text, UnplugSchedule& schedule, std::string& error)
{
    schedule = UnplugSchedule();
    for (const std::string& item : TimedSettingItems(text))
    {
        const size_t dash = item.find('-');
        UnplugSchedule::Span span;
        // Both ends must parse and the start must lie before the end, so an empty span such as 8-8
        // is refused.
        if (dash == std::string::npos || !ParseClockSeconds(item.substr(0, dash), span.fromUs) ||
            !ParseClockSeconds(item.substr(dash + 1), span.toUs) || span.fromUs >= span.toUs)
        {
            error = "bad unplug time '" + item + "' (expected A-B in clock seconds)";
            // One bad item discards the spans already read, so the caller never gets half a
            // schedule.
            schedule = UnplugSchedule();
            return false;
        }
        schedule.spans.push_back(span);
    }
    return true;
}
}
