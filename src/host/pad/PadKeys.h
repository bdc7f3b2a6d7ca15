#pragma once

#include <SDL.h>

#include <cstdint>

namespace host
{

// The remote button (KPADStatus::hold bit) a key stands for; 0 for none.
// Physical keys, so the layout of the keyboard does not move them.
uint32_t RemoteBitForKey(SDL_Scancode key);

// The console's own buttons on the keyboard.
constexpr SDL_Scancode kResetKey = SDL_SCANCODE_F5;
constexpr SDL_Scancode kPowerKey = SDL_SCANCODE_F12;

} // namespace host
