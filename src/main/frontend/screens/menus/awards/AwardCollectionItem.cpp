/*
 * Draws one award tile as a stack of sprites sharing one place and size, picked by the revealed
 * and unlocked flags. InitTextures and Init supply the pictures and the place that Render needs; a
 * texture left at 0 is skipped.
 */
#include "main/frontend/screens/menus/awards/AwardCollectionItem.h"

#include "libs/vantogl/vantogl.h"

using vantoMath::vector3;

namespace Frontend
{
namespace
{
const float kInvisibleAlpha = 0.001f;
const float kLowestDrawnY = 850.0f;
}

void AwardCollectionItem::InitTextures(unsigned int background, unsigned int foreground, unsigned int shine,
                                       unsigned int hover, unsigned int locked, unsigned int newTex)
{
    m_backgroundTex = background;
    m_foreGroundTex = foreground;
    m_shineTex = shine;
    m_hoverTex = hover;
    m_lockedTex = locked;
    m_newTex = newTex;
}

void AwardCollectionItem::Init(int, const vector3& size, const vector3& pos)
{
    CatalogueItem::Init(size);
    // Place and target are set together, so the tile starts at rest.
    m_pos = m_targetpos = pos;
}

void AwardCollectionItem::Render(const vector3& worldOffset, float alpha)
{
    if (m_alpha < kInvisibleAlpha)
        return;
    // For a tile grown from 170 by 150 to 187 by 165 this is 17 by 15, and the layers shift up and
    // left by 8.5 and 7.5.
    const vector3 growth(m_size.GetX() - m_defaultSize.GetX(), m_size.GetY() - m_defaultSize.GetY(), 0.0f);
    const vector3 p(m_pos.GetX() - worldOffset.GetX(), m_pos.GetY() - worldOffset.GetY(),
                    m_pos.GetZ() - worldOffset.GetZ());
    if (p.GetY() < 0.0f || p.GetY() > kLowestDrawnY)
        return;
    // The caller's alpha scales the tile's own, so both fades combine.
    const float b = alpha * m_alpha;
    // A grown tile stays centred on its place.
    auto layer = [&](unsigned int texture, float a) {
        if (texture == 0)
            return;
        vantoGlSetTexture(texture);
        vantoGlColor4f(1.0f, 1.0f, 1.0f, a);
        vantoGlDrawNonRotatableSpriteTL(p.GetX() - growth.GetX() * 0.5f, p.GetY() - growth.GetY() * 0.5f, p.GetZ(),
                                        m_size.GetX(), m_size.GetY());
    };
    if (m_revealed)
    {
        if (m_hovered)
            layer(m_hoverTex, m_hoverAlpha * b);
        layer(m_backgroundTex, b);
        layer(m_foreGroundTex, b);
        layer(m_shineTex, b);
    }
    else if (m_unlocked)
    {
        layer(m_newTex, b);
    }
    else
    {
        layer(m_lockedTex, b);
        if (m_hovered)
            layer(m_hoverTex, m_hoverAlpha * b);
    }
    // Drawn last, so the click picture covers the other layers in each state.
    layer(m_clickTex, m_clickAlpha * b);
}
}
