/*
 * Declares the state through which the renderer's parts cooperate. Matrix calls edit the stacks,
 * vantoGlUpdateMatrix folds the stack tops into g_projMatrix and g_transformMatrix, and the
 * platform functions pass state and draws on to the host.
 */
#pragma once

#include "libs/vantogl/vantogl.h"

// Renderer state shared by the renderer's own files; nothing outside src/libs/vantogl includes this.

struct handle
{
    // First vertex of the run within g_VertexBuffer.
    u32 m_Index;
    u32 m_NumVertices;
    // Null marks a free record; records in use form a ring in pool order.
    handle* m_Next;
    handle* m_Previous;
    // Free vertices between the end of this run and the start of the next.
    u32 m_VertsAhead;
};

const int kVertexPoolSize = 12288;
const int kVertexHandleCount = 6144;
const int kRollingQuadBufferCount = 768;
const int kProjectionStackDepth = 8;
const int kTransformStackDepth = 32;

extern u32 g_col;
extern int g_blendmode;
extern int g_matrixMode;
// Index of the top entry for each matrix mode, so 0 means one entry.
extern int g_matrixIndices[4];
extern float g_projStack[2][kProjectionStackDepth][4][4];
extern float g_transformStack[2][kTransformStackDepth][3][4];
extern float g_projMatrix[4][4];
extern float g_transformMatrix[3][4];
// Set when a projection top changes; vantoGlUpdateMatrix clears it.
extern bool g_bProjUpdated;
extern u32 g_currentTexture;
extern int g_viewPortPosX;
extern int g_viewPortPosY;
extern int g_viewPortWidth;
extern int g_viewPortHeight;

extern vantoGlVertex g_VertexBuffer[kVertexPoolSize];
extern handle g_VertexHandles[kVertexHandleCount];
extern int gRollingQuadBuffers[kRollingQuadBufferCount];
extern int gRollingQuadCursor;

extern vantoGlAllocFunc g_dataAlloc;
extern vantoGlFreeFunc g_dataFree;
extern vantoGlAllocFunc g_assetAlloc;
extern vantoGlFreeFunc g_assetFree;

// Matrix set-up done by vantoGlInit after the platform is up.
void vantoGlInitMatrices();

// Platform layer: the host realises these.
vantoGlVertex* vantoGlPlatformLockBuffer(handle* h);
vantoGlVertex* vantoGlPlatformLockOtherBuffer(handle* h);
void vantoGlPlatformUnlockBuffer(handle* h);
void vantoGlPlatformDrawBuffer(handle* h);
void vantoGlPlatformDrawBufferVertexColour(handle* h);
void vantoGlPlatformInit();
void vantoGlPlatformSetProjection(const float m[4][4], bool perspective);
void vantoGlPlatformSetBlend(int mode);
void vantoGlPlatformSetViewport(int x, int y, int width, int height);
void vantoGlPlatformSetScissor(int x, int y, int width, int height);
