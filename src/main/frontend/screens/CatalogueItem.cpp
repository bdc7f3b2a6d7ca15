/*
 * Animates, hit-tests and draws one catalogue tile. Size, position and opacities each have a
 * current value that Update moves toward a target with a damped spring; calls such as Hover and
 * AlphaTo set the targets, and Render draws what has been reached. Init records the resting size
 * that hovering starts from, so it has to come before Hover and Unhover.
 */
#include "main/frontend/screens/CatalogueItem.h"

#include "libs/vantoThreads/vtimer.h"
#include "libs/vantogl/vantogl.h"
#include "main/utils/DampedSpring.h"

using vantoMath::vector3;

namespace Frontend
{
namespace
{
const unsigned int kDefaultFace = 0xE35E00DF;
const int kFontSize = 40;
const float kGlideOmega = 20.0f;
// A tile 200 wide at rest grows to 220.
const float kHoverGrowth = 1.1f;
// Tiles below this alpha, or scrolled outside these rows of the screen, are not drawn.
const float kInvisibleAlpha = 0.001f;
const float kLowestDrawnY = 850.0f;

bool Differs(const vector3& a, const vector3& b)
{
    return a.GetX() != b.GetX() || a.GetY() != b.GetY() || a.GetZ() != b.GetZ();
}

// x and y of `value` glide toward `target`; z stays.
void GlideXY(vector3& value, const vector3& target, float& velocityX, float& velocityY, float dt)
{
    // The spring step changes its value in place, so the coordinates pass through locals and are
    // written back afterwards.
    float x = value.GetX();
    float y = value.GetY();
    DampedSpringStep(x, velocityX, target.GetX(), kGlideOmega, dt);
    DampedSpringStep(y, velocityY, target.GetY(), kGlideOmega, dt);
    value.SetX(x);
    value.SetY(y);
}

void Glide(float& value, float target, float& velocity, float dt)
{
    if (value != target)
        DampedSpringStep(value, velocity, target, kGlideOmega, dt);
}
}

CatalogueItem::CatalogueItem() : m_font(kDefaultFace, kFontSize) {}

void CatalogueItem::Init(const vector3& size)
{
    m_isSelected = false;
    m_pos = vector3();
    // All three sizes start equal, so there is no size glide until SizeTo sets another target.
    m_defaultSize = m_size = m_targetsize = size;
}

void CatalogueItem::SizeTo(const vector3& size)
{
    m_targetsize = size;
    // The new glide starts from rest instead of carrying on at the speed of the last one.
    m_sizeStateX = m_sizeStateY = 0.0f;
}

void CatalogueItem::AlphaTo(float alpha)
{
    m_targetalpha = alpha;
    m_alphaState = 0.0f;
}

void CatalogueItem::HoverAlphaTo(float alpha)
{
    m_hoverTargetalpha = alpha;
    m_hoverAlpha = 0.0f;
}

void CatalogueItem::Hover()
{
    if (!m_active)
        return;
    m_hovered = true;
    HoverAlphaTo(1.0f);
    SizeTo(vector3(kHoverGrowth * m_defaultSize.GetX(), kHoverGrowth * m_defaultSize.GetY(), 1.0f));
}

void CatalogueItem::Unhover()
{
    if (m_active)
        HoverAlphaTo(0.0f);
    // An inactive tile also loses its hovered mark and returns to its resting size; only the fade
    // is skipped.
    m_hovered = false;
    SizeTo(vector3(m_defaultSize.GetX(), m_defaultSize.GetY(), 1.0f));
}

bool CatalogueItem::Collision(const vector3& point, const vector3& offset) const
{
    // Uses the same scroll offset and growth as the background in Render, so the area that reacts
    // follows the picture. The point's z has to lie within the box too.
    const vector3 corner(m_pos.GetX() - GrowthX() - offset.GetX(), m_pos.GetY() - GrowthY() - offset.GetY(),
                         m_pos.GetZ() - offset.GetZ());
    const vector3 far(corner.GetX() + m_size.GetX(), corner.GetY() + m_size.GetY(), corner.GetZ() + m_size.GetZ());
    return vantoMath::AABBox(corner, far).Contains(point);
}

void CatalogueItem::Update()
{
    const float dt = GetPrevFrameTime();
    Glide(m_alpha, m_targetalpha, m_alphaState, dt);
    Glide(m_hoverAlpha, m_hoverTargetalpha, m_hoverAlphaState, dt);
    Glide(m_clickAlpha, m_clickTargetalpha, m_clickAlphaState, dt);
    if (Differs(m_size, m_targetsize))
        GlideXY(m_size, m_targetsize, m_sizeStateX, m_sizeStateY, dt);
    if (Differs(m_pos, m_targetpos))
        GlideXY(m_pos, m_targetpos, m_moveStateX, m_moveStateY, dt);
}

void CatalogueItem::Render(const vector3& offset, float alpha)
{
    if (m_alpha < kInvisibleAlpha)
        return;
    const float x = m_pos.GetX() - offset.GetX();
    const float y = m_pos.GetY() - offset.GetY();
    const float z = m_pos.GetZ() - offset.GetZ();
    // Only the tile's own y is tested, without its height or growth: at y = -1 the whole tile is
    // skipped, however far down it reaches.
    if (y < 0.0f || y > kLowestDrawnY)
        return;
    if (m_backgroundTex)
    {
        vantoGlColor4f(1.0f, 1.0f, 1.0f, alpha * m_alpha);
        vantoGlSetTexture(m_backgroundTex);
        vantoGlDrawNonRotatableSpriteTL(x - GrowthX(), y - GrowthY(), z, m_size.GetX(), m_size.GetY());
    }
    m_hoverAlpha *= alpha;
    // The overlay fades out as the tile lights up.
    if (m_hoverTex)
    {
        // At hover alpha 0 the overlay is opaque, at 0.25 it is drawn with 0.75, and at 1 it is
        // gone.
        vantoGlColor4f(1.0f, 1.0f, 1.0f, 1.0f - m_hoverAlpha);
        vantoGlSetTexture(m_hoverTex);
        vantoGlDrawNonRotatableSpriteTL(x, y, z, m_size.GetX(), m_size.GetY());
    }
}
}
