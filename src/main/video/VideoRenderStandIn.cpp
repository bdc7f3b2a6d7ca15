/*
 * Each draw call just adds one to an atomic counter, and TakeVideoDrawCounts swaps each counter
 * for zero as it reads it, so no call is lost between two takes.
 */
#include "main/video/VideoRenderStandIn.h"

#include <atomic>

namespace
{
std::atomic<int> s_sprites{0};
std::atomic<int> s_covers{0};
std::atomic<int> s_textureUpdates{0};
}

void DrawVideoSprite(uint32_t, float, float, float, float, float) { ++s_sprites; }
void DrawBlackCover(float, float, float, float) { ++s_covers; }
void VideoTextureUpdated(uint32_t, const uint8_t*, unsigned int, unsigned int) { ++s_textureUpdates; }
bool VideoDimmedForMenus() { return false; }

VideoDrawCounts TakeVideoDrawCounts()
{
    return {s_sprites.exchange(0), s_covers.exchange(0), s_textureUpdates.exchange(0)};
}
