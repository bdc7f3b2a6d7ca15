/*
 * Gives an overlay its own orthographic projection and the whole frame as its viewport. The push
 * saves the current projection on the matrix stack and the pop brings it back, so the two must be
 * called in pairs around the drawing.
 */
#include "main/frontend/screens/wii/OverlayProjection.h"

#include "libs/vantogl/vantogl.h"

namespace Frontend
{
namespace
{
const int kProjection = 1;
}

void PushOrthographicMatrix(float left, float right, float bottom, float top, float nearZ, float farZ)
{
    // The caller's matrix mode is noted first and set again last, so its later matrix calls still
    // reach the stack it had selected.
    const int mode = vantoGlGetMatrixMode();
    vantoGlMatrixMode(kProjection);
    vantoGlPushMatrix();
    vantoGlLoadIdentity();
    vantoGlOrtho(left, right, bottom, top, nearZ, farZ);
    vantoGlUpdateMatrix();
    vantoGlMatrixMode(mode);
}

void PopProjectionMatrix()
{
    const int mode = vantoGlGetMatrixMode();
    vantoGlMatrixMode(kProjection);
    vantoGlPopMatrix();
    vantoGlUpdateMatrix();
    vantoGlMatrixMode(mode);
}

WholeFrameViewport::WholeFrameViewport()
{
    vantoGlGetViewportPos(&m_x, &m_y);
    m_width = vantoGlGetViewportWidth();
    m_height = vantoGlGetViewportHeight();
    const vantoGlRenderMode* mode = vantoGlGetRenderMode();
    vantoGlSetViewport(0, 0, mode->fbWidth, mode->efbHeight);
    vantoGlSetScissorRegion(0.0f, 1.0f, 0.0f, 1.0f);
}

WholeFrameViewport::~WholeFrameViewport() { vantoGlSetViewport(m_x, m_y, m_width, m_height); }
}
