#pragma once

#include <cstdint>

// The pair of display lists: one recorded this frame while the other, recorded last frame, is executed.
void InitDisplayLists();
void* GetDisplayList();
uint32_t GetDisplayListSize();
void SwapDisplayList();
