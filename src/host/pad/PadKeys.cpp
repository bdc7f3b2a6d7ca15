/*
 * Translates a physical key into a remote button bit by searching a fixed table, in which several
 * keys may share one bit.
 */
#include "host/pad/PadKeys.h"

#include "host/pad/Kpad.h"

namespace host
{

namespace
{

struct KeyBit
{
    SDL_Scancode key;
    uint32_t remote;
};

// Keep in step with the key table in README.md.
const KeyBit kKeyMap[] = {
    {SDL_SCANCODE_UP, kRemoteUp},       {SDL_SCANCODE_DOWN, kRemoteDown},      {SDL_SCANCODE_LEFT, kRemoteLeft},
    {SDL_SCANCODE_RIGHT, kRemoteRight}, {SDL_SCANCODE_RETURN, kRemoteA},       {SDL_SCANCODE_KP_ENTER, kRemoteA},
    {SDL_SCANCODE_SPACE, kRemoteA},     {SDL_SCANCODE_BACKSPACE, kRemoteB},    {SDL_SCANCODE_ESCAPE, kRemoteB},
    {SDL_SCANCODE_1, kRemoteOne},       {SDL_SCANCODE_KP_1, kRemoteOne},       {SDL_SCANCODE_2, kRemoteTwo},
    {SDL_SCANCODE_KP_2, kRemoteTwo},    {SDL_SCANCODE_EQUALS, kRemotePlus},    {SDL_SCANCODE_KP_PLUS, kRemotePlus},
    {SDL_SCANCODE_MINUS, kRemoteMinus}, {SDL_SCANCODE_KP_MINUS, kRemoteMinus}, {SDL_SCANCODE_HOME, kRemoteHome},
    {SDL_SCANCODE_H, kRemoteHome},
};

} // namespace

// The first matching entry wins. An unmapped key gives 0, so callers can OR the result into a
// mask, or clear it with its complement, without testing it first.
uint32_t RemoteBitForKey(SDL_Scancode key)
{
    for (const KeyBit& entry : kKeyMap)
    {
        if (entry.key == key)
        {
            return entry.remote;
        }
    }
    return 0;
}

} // namespace host
