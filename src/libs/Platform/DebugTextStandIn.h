#pragma once

// Stands in for the font printer until the game's fonts exist: the few letters and the digits the developer
// overlays print, as blocky glyphs of untextured quads in the current colour. Flags as the printer takes them:
// 2 centres each line across the box, 8 centres the lines down the box.
void PrintDebugText(int flags, float x, float y, float width, float height, float size, const char* text);
