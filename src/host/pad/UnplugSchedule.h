#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host
{
// Clock times during which a remote counts as unplugged, so an unattended run can take the controller away and give
// it back: "A-B[,C-D...]" in clock seconds, each span from A up to (not including) B.
struct UnplugSchedule
{
    struct Span
    {
        uint64_t fromUs = 0;
        uint64_t toUs = 0;
    };
    std::vector<Span> spans;

    bool IsUnpluggedAt(uint64_t nowUs) const;
};

// False (with `error` set) when a span is malformed; an empty text is an empty schedule.
bool ParseUnplugSchedule(const std::string& text, UnplugSchedule& schedule, std::string& error);
}
