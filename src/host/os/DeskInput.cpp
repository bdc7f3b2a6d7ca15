/*
 * Turns a text of timed desk actions into SDL events sorted by clock time. ParseDeskInput splits
 * each item at its first colon, and ParseItem builds the event, with a release added for keys and
 * buttons. OsService::PumpEvents plays such a list from front to back and stops at the first event
 * still to come, so it relies on the order.
 */
#include "host/os/DeskInput.h"

#include "host/clock/Clock.h"
#include "host/clock/TimedSettingItems.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace host
{
namespace
{
constexpr uint64_t kTapUs = 100000;

// The number must fill the whole text, so "12px" fails; on failure value is left as it was.
bool ParseInt(const std::string& text, int& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it, so an older error would reject a good
    // number.
    errno = 0;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end != text.c_str() + text.size() || parsed < -100000 || parsed > 100000)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

void AddTap(uint64_t at, SDL_Event down, std::vector<DeskEvent>& events)
{
    SDL_Event up = down;
    if (down.type == SDL_KEYDOWN)
    {
        up.type = SDL_KEYUP;
        up.key.state = SDL_RELEASED;
    }
    else
    {
        up.type = SDL_MOUSEBUTTONUP;
        up.button.state = SDL_RELEASED;
    }
    events.push_back({at, down});
    events.push_back({at + kTapUs, up});
}

bool ParseItem(uint64_t at, const std::string& what, std::vector<DeskEvent>& events)
{
    // Only the first '=' splits: "key==" names the key "=", while "click" gets an empty value.
    const size_t equals = what.find('=');
    const std::string kind = what.substr(0, equals);
    const std::string value = equals == std::string::npos ? "" : what.substr(equals + 1);
    SDL_Event event{};
    if (kind == "key")
    {
        const SDL_Scancode key = SDL_GetScancodeFromName(value.c_str());
        if (key == SDL_SCANCODE_UNKNOWN)
            return false;
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        // OsService::Dispatch compares scancodes; the keycode stays zero here.
        event.key.keysym.scancode = key;
        AddTap(at, event, events);
        return true;
    }
    if ((kind == "click" || kind == "rclick") && value.empty())
    {
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.state = SDL_PRESSED;
        event.button.button = kind == "click" ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT;
        AddTap(at, event, events);
        return true;
    }
    if (kind == "wheel")
    {
        event.type = SDL_MOUSEWHEEL;
        event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        if (!ParseInt(value, event.wheel.y))
            return false;
        events.push_back({at, event});
        return true;
    }
    const size_t cross = value.find('x');
    if (kind == "mouse" && cross != std::string::npos)
    {
        event.type = SDL_MOUSEMOTION;
        if (!ParseInt(value.substr(0, cross), event.motion.x) || !ParseInt(value.substr(cross + 1), event.motion.y))
            return false;
        events.push_back({at, event});
        return true;
    }
    return false;
}
}

bool ParseDeskInput(const std::string& text, std::vector<DeskEvent>& events, std::string& error)
{
    events.clear();
    for (const std::string& item : TimedSettingItems(text))
    {
        const size_t colon = item.find(':');
        uint64_t at = 0;
        if (colon == std::string::npos || !ParseClockSeconds(item.substr(0, colon), at) ||
            !ParseItem(at, item.substr(colon + 1), events))
        {
            error = "bad desk event '" + item + "' (expected T:key=NAME, T:click, T:rclick, T:wheel=N or T:mouse=XxY)";
            // Drops what earlier items added, so a failure leaves no events.
            events.clear();
            return false;
        }
    }
    // Taps at 1 s and 1.05 s overlap: the first is released at 1.1 s, after the second press. A
    // stable sort also keeps a mouse move ahead of a click written after it for the same time.
    std::stable_sort(events.begin(), events.end(),
                     [](const DeskEvent& a, const DeskEvent& b) { return a.atUs < b.atUs; });
    return true;
}
}
