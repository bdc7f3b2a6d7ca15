#pragma once

#include <SDL.h>

#include <cstdint>

namespace host
{

// The remote button (KPADStatus::hold bit) a key stands for; 0 for none.
// Physical keys, so the layout of the keyboard does not move them.
uint32_t RemoteBitForKey(SDL_Scancode key);

} // namespace host
