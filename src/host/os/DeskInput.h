#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace host
{
// Keyboard and mouse events played into the window at clock times, so an unattended run can use the desk as a
// person would: "T:what[,T:what...]" with T in clock seconds and what one of
//   key=NAME   a tap of the key SDL names so (Return, Escape, Up, ...): down at T, up 0.1 s later
//   click      a tap of the left mouse button; rclick the right one
//   wheel=N    N notches of the wheel, negative towards the player
//   mouse=XxY  the mouse at window pixel (X, Y) of the window the program opens
struct DeskEvent
{
    uint64_t atUs = 0;
    SDL_Event event{};
};

// False (with `error` set) when an item is malformed; an empty text is no events. The events come out in time
// order.
bool ParseDeskInput(const std::string& text, std::vector<DeskEvent>& events, std::string& error);
}
