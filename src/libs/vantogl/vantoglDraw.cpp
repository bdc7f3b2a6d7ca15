// The draws: each records its vertices, colour and modelview into the open list.
#include "host/gfx/ListRecorder.h"
#include "libs/vantogl/vantoglInternal.h"
#include "libs/vantogl/vantoglRecording.h"

// RecordStrip reads pool vertices as list vertices through a cast, so a change to one struct must
// be matched in the other. This checks the size only, not the order of the members.
static_assert(sizeof(vantoGlVertex) == sizeof(host::gfx::ListVertex), "pool and list vertices differ");

namespace
{

// Builds the four corners by walking round the rectangle from (x, y). The vertices stay white, and
// the current colour goes to the recorder separately as g_col.
void RecordQuad(host::gfx::DrawKind kind, float x, float y, float z, float w, float h, float u1, float v1, float u2,
                float v2)
{
    // The modelview must reach the recorder before the draw that uses it. It is the product last
    // worked out by vantoGlUpdateMatrix, so stack edits made since then do not show yet.
    vantoGlLoadCurrentMatrix();
    const host::gfx::ListVertex corners[4] = {
        {x, y, z, 0xFFFFFFFFu, u1, v1},
        {x + w, y, z, 0xFFFFFFFFu, u2, v1},
        {x + w, y + h, z, 0xFFFFFFFFu, u2, v2},
        {x, y + h, z, 0xFFFFFFFFu, u1, v2},
    };
    vantoGlRecorder().Draw(kind, g_col, corners, 4);
}

// Records the handle's whole run, m_NumVertices long, straight from the shared pool.
void RecordStrip(host::gfx::DrawKind kind, const handle* h)
{
    vantoGlLoadCurrentMatrix();
    const auto* vertices = reinterpret_cast<const host::gfx::ListVertex*>(&g_VertexBuffer[h->m_Index]);
    vantoGlRecorder().Draw(kind, g_col, vertices, h->m_NumVertices);
}

} // namespace

void vantoGlDrawNonRotatableSpriteTLUV(float x, float y, float z, float w, float h, float u1, float v1, float u2,
                                       float v2)
{
    RecordQuad(host::gfx::DrawKind::kSprite, x, y, z, w, h, u1, v1, u2, v2);
}

void vantoGlDrawSpriteTLUV(float x, float y, float z, float w, float h, float u1, float v1, float u2, float v2)
{
    vantoGlDrawNonRotatableSpriteTLUV(x, y, z, w, h, u1, v1, u2, v2);
}

void vantoGlDrawNonRotatableSpriteTL(float x, float y, float z, float w, float h)
{
    vantoGlDrawNonRotatableSpriteTLUV(x, y, z, w, h, 0.0f, 0.0f, 1.0f, 1.0f);
}

void vantoGlDrawSpriteTL(float x, float y, float z, float w, float h)
{
    vantoGlDrawNonRotatableSpriteTL(x, y, z, w, h);
}

void vantoGlDrawNonRotatableSpriteC(float x, float y, float z, float w, float h)
{
    // Moves the centre to the corner RecordQuad expects: x = 100 with w = 40 starts at 80 and ends
    // at 120.
    vantoGlDrawNonRotatableSpriteTLUV(x - 0.5f * w, y - 0.5f * h, z, w, h, 0.0f, 0.0f, 1.0f, 1.0f);
}

void vantoGlDrawSpriteC(float x, float y, float z, float w, float h) { vantoGlDrawNonRotatableSpriteC(x, y, z, w, h); }

void vantoGlDrawNonRotatableSpriteCUV(float x, float y, float z, float w, float h, float u1, float v1, float u2,
                                      float v2)
{
    vantoGlDrawNonRotatableSpriteTLUV(x - 0.5f * w, y - 0.5f * h, z, w, h, u1, v1, u2, v2);
}

void vantoGlDrawSpriteCUV(float x, float y, float z, float w, float h, float u1, float v1, float u2, float v2)
{
    vantoGlDrawNonRotatableSpriteCUV(x, y, z, w, h, u1, v1, u2, v2);
}

void vantoGlDrawQuadTL(float x, float y, float z, float w, float h)
{
    // The texture coordinates are all zero because this kind of draw is untextured.
    RecordQuad(host::gfx::DrawKind::kUntexturedQuad, x, y, z, w, h, 0.0f, 0.0f, 0.0f, 0.0f);
}

// Hands out the address inside the pool itself, so the caller's writes land there at once and
// unlocking has nothing to copy back.
vantoGlVertex* vantoGlPlatformLockBuffer(handle* h) { return &g_VertexBuffer[h->m_Index]; }

vantoGlVertex* vantoGlPlatformLockOtherBuffer(handle* h) { return &g_VertexBuffer[h->m_Index]; }

void vantoGlPlatformUnlockBuffer(handle*) {}

void vantoGlPlatformDrawBuffer(handle* h) { RecordStrip(host::gfx::DrawKind::kStrip, h); }

void vantoGlPlatformDrawBufferVertexColour(handle* h) { RecordStrip(host::gfx::DrawKind::kStripVertexColour, h); }
