/*
 * Draws screen entities as textured sprites turned about a pivot. ScreenEntity::Render scales its
 * pivot fractions by its size, stores them in the renderer and passes on its placement.
 */
#include "main/gfx/ScreenEntity.h"

#include "libs/vantogl/vantogl.h"

void TextureRenderer::Render(float x, float y, float z, float width, float height, float orientation,
                             bool centred) const
{
    vantoGlColor(m_colour);
    vantoGlSetTexture(m_texture);
    const int previousMode = vantoGlGetMatrixMode();
    vantoGlMatrixMode(3);
    vantoGlPushMatrix();
    vantoGlLoadIdentity();
    vantoGlTranslate(x, y, z);
    // Moving to the pivot, turning and moving back keeps the pivot point in place while the sprite
    // turns around it.
    vantoGlTranslate(m_pivotPointX, m_pivotPointY, 0.0f);
    vantoGlRotateZ(orientation);
    vantoGlTranslate(-m_pivotPointX, -m_pivotPointY, 0.0f);
    vantoGlUpdateMatrix();
    if (centred)
        vantoGlDrawSpriteC(0.0f, 0.0f, 0.0f, width, height);
    else
        vantoGlDrawSpriteTL(0.0f, 0.0f, 0.0f, width, height);
    vantoGlPopMatrix();
    // The caller's matrix mode comes back only after the pop, which must act on mode 3.
    vantoGlMatrixMode(previousMode);
    vantoGlUpdateMatrix();
}

ScreenEntity::ScreenEntity(EntityRenderer* renderer, float width, float height, bool centred)
    : m_width(width), m_height(height), m_centred(centred), m_renderer(renderer)
{
}

ScreenEntity::~ScreenEntity() { delete m_renderer; }

void ScreenEntity::Render() const
{
    if (m_renderer == nullptr)
        return;
    // A pivot of 0.5 on a width of 100 becomes 50.
    m_renderer->m_pivotPointX = m_pivotX * m_width;
    m_renderer->m_pivotPointY = m_pivotY * m_height;
    m_renderer->Render(m_pos.GetX(), m_pos.GetY(), m_pos.GetZ(), m_width, m_height, m_orientation, m_centred);
}
