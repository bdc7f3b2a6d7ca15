#pragma once

#include <cstdint>

// Stand-ins for the renderer and the front end until they land: the video's draws are counted instead of drawn.
struct VideoDrawCounts
{
    int sprites;
    int covers;
    int textureUpdates;
};

void DrawVideoSprite(uint32_t texture, float x, float y, float width, float height, float dimAlpha);
void DrawBlackCover(float x, float y, float width, float height);
void VideoTextureUpdated(uint32_t texture, const uint8_t* rgba, unsigned int width, unsigned int height);
// The front end dims the video while no song runs; there is no front end yet.
bool VideoDimmedForMenus();
VideoDrawCounts TakeVideoDrawCounts();
