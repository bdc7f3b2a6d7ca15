/*
 * Draws the video texture and black quads over it at depth 0 through vantogl. DrawVideoSprite
 * leaves the current colour white, while DrawBlackCover restores the colour it found.
 */
#include "main/video/VideoDraw.h"

#include "libs/vantogl/vantogl.h"
#include "main/frontend/Frontend.h"

#include <cmath>

namespace
{
constexpr u32 kWhite = 0xFFFFFFFF;
constexpr u32 kOpaqueBlack = 0x000000FF;
constexpr int kAlphaBlend = 1;
}

void DrawVideoSprite(uint32_t texture, float x, float y, float width, float height, float dimAlpha)
{
    vantoGlSetTexture(0);
    vantoGlSetTexture(texture);
    vantoSetBlendmode(kAlphaBlend);
    vantoGlColor(kWhite);
    vantoGlDrawNonRotatableSpriteTL(x, y, 0.0f, width, height);
    if (dimAlpha > 0.0f)
    {
        // Alpha is the lowest byte of the colour, so a dimAlpha of 0.5 gives 128: black at about
        // half strength.
        vantoGlColor(static_cast<u32>(std::lround(dimAlpha * 255.0f)));
        vantoGlDrawQuadTL(x, y, 0.0f, width, height);
        vantoGlColor(kWhite);
    }
}

void DrawBlackCover(float x, float y, float width, float height)
{
    u32 colour = vantoGlGetColor();
    vantoGlColor(kOpaqueBlack);
    vantoGlDrawQuadTL(x, y, 0.0f, width, height);
    vantoGlColor(colour);
}

bool VideoDimmedForMenus() { return Frontend::g_FE && !Frontend::g_FE->m_inGame; }
