#pragma once

#include <cstdint>

// The video's drawing through the renderer, into the open display list.

// The video texture as a sprite, dimmed by a black veil of dimAlpha (0: none).
void DrawVideoSprite(uint32_t texture, float x, float y, float width, float height, float dimAlpha);
void DrawBlackCover(float x, float y, float width, float height);
// The front end dims the video while no song runs.
bool VideoDimmedForMenus();
