/*
 * Draws a textured rectangle and works out its box for hit tests. Render takes placement from
 * m_pos and m_scale through the matrix stack, while GetAABBox reads m_worldMatrix, so the box
 * follows a change only after UpdateWorldMatrix. Drawing also depends on the texture resource
 * having been loaded.
 */
#include "libs/vantoGlScene/Sprite.h"

#include "base/vantoAssert.h"
#include "libs/vantoGlScene/Resource.h"
#include "libs/vantogl/vantogl.h"

#include <cmath>

namespace glScene
{
bool ShouldRender(const Sprite& sprite)
{
    // A handle of 0 means not loaded yet. The resource is required even when m_textHandle supplies
    // the handle to draw.
    return sprite.m_texture != nullptr && sprite.m_visible && sprite.m_texture->m_tex != 0;
}

void DoDrawFunction(Sprite& sprite, int w, int h)
{
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    switch (sprite.m_posMode)
    {
    case Sprite::C:
        // Drawn at zero because the pushed matrix already carries the position.
        vantoGlDrawSpriteC(0.0f, 0.0f, 0.0f, fw, fh);
        break;
    case Sprite::TL:
        vantoGlDrawSpriteTL(0.0f, 0.0f, 0.0f, fw, fh);
        break;
    default:
        VANTO_ASSERT(false);
        break;
    }
}

void Sprite::Render()
{
    if (!ShouldRender(*this))
        return;
    const int w = TruncateToInt(m_size.GetX());
    const int h = TruncateToInt(m_size.GetY());
    // PushNodeMatrix reads m_pos, so the centring shift is written there and taken back after
    // drawing. A top-left sprite 100 wide at scale 0.5 moves by 25 and covers 25..75, keeping its
    // middle at 50.
    const vantoMath::vector3 stored = m_pos;
    m_pos.SetX(m_pos.GetX() + 0.5f * static_cast<float>(w) * (1.0f - m_scale.GetX()));
    m_pos.SetY(m_pos.GetY() + 0.5f * static_cast<float>(h) * (1.0f - m_scale.GetY()));
    PushNodeMatrix(*this);
    const u32 previous = vantoGlColorMultiply(GetColor32());
    // Full colour bytes confine the fade to alpha: 0.5 gives 0xFFFFFF7F. Only the first call's
    // result is kept, as that is the colour to restore.
    vantoGlColorMultiply(0xFFFFFF00u | ChannelByte(m_globalFade));
    vantoGlSetTexture(m_textHandle != nullptr ? *m_textHandle : m_texture->m_tex);
    DoDrawFunction(*this, w, h);
    vantoGlColor(previous);
    PopNodeMatrix();
    m_pos = stored;
}

void Sprite::GetAABBox(vantoMath::AABBox& box) const
{
    const float(&m)[4][4] = m_worldMatrix.mImpl;
    const float w = m_size.GetX();
    const float h = m_size.GetY();
    const float ax = w * m[0][0];
    const float ay = w * m[1][0];
    const float bx = h * m[0][1];
    const float by = h * m[1][1];
    // Summing absolute edge lengths gives the upright extent of a turned picture, and keeps it
    // positive under negative scale.
    const float ex = std::fabs(ax) + std::fabs(bx);
    const float ey = std::fabs(ay) + std::fabs(by);
    // The box is the picture as drawn, so that a pointer on the picture lands in it: a centred sprite's position is
    // its middle, not its corner.
    if (m_posMode == C)
        box.TL.SetXYZ(m[0][3] - 0.5f * ex, m[1][3] - 0.5f * ey, m[2][3]);
    else
        box.TL.SetXYZ(m[0][3] + 0.5f * (w - ex), m[1][3] + 0.5f * (h - ey), m[2][3]);
    box.BR.SetXYZ(box.TL.GetX() + ex, box.TL.GetY() + ey, box.TL.GetZ());
}
} // namespace glScene
