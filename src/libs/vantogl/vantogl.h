#pragma once

#include <cstdint>

// The game's immediate-mode drawing interface. Everything drawn between vantoGlStart and vantoGlEnd is recorded
// into the caller's display list; vantoGlCallList hands that list to the host graphics service.

typedef uint32_t u32;

enum ColorChannel
{
    COLOR_CHANNEL_R = 0,
    COLOR_CHANNEL_G = 1,
    COLOR_CHANNEL_B = 2,
    COLOR_CHANNEL_A = 3,
};

struct vantoGlVertex
{
    float x;
    float y;
    float z;
    u32 col; // 0xRRGGBBAA
    float tu;
    float tv;
};

// The picture the renderer draws into and how it reaches the television.
struct vantoGlRenderMode
{
    u32 tvFormat; // 0 NTSC, 1 PAL, 2 MPAL, 5 EURGB60
    bool progressive;
    uint16_t fbWidth;
    uint16_t efbHeight;
    uint16_t xfbHeight;
};

typedef void* (*vantoGlAllocFunc)(u32 size);
typedef void (*vantoGlFreeFunc)(void* p);
typedef void (*vantoGlStartCallback)(void* list, u32 size);
typedef void (*vantoGlEndCallback)(uint16_t token);

// Set-up, before vantoGlInit.
void vantoGlSetDataMemoryManager(vantoGlAllocFunc alloc, vantoGlFreeFunc dealloc);
void vantoGlSetAssetMemoryManager(vantoGlAllocFunc alloc, vantoGlFreeFunc dealloc);
void vantoGl_StartRenderThread_SetCallback(vantoGlStartCallback callbackFunc);
void vantoGl_EndRenderThread_SetCallback(vantoGlEndCallback callbackFunc);
int vantoGlInit();
// The vertex pool alone (vantoGlInit sets it up too): for code that moves particles without drawing a frame.
void vantoGlInitVertexPool();

// Frame and display.
void vantoGlStart(void* p, int size);
u32 vantoGlEnd();
void vantoGlCallList(void* p, u32 size);
void vantoGlSync();
void vantoGlResetForNewFrame();
void vantoGlDisplayWaitVSync();
void vantoGlDisplaySwapBuffers();
u32 vantoGlDisplayGetVSyncCount();
u32 vantoGlDisplayWidth();
u32 vantoGlDisplayHeight();
const vantoGlRenderMode* vantoGlGetRenderMode();
void vantoGlClearColor(u32 col);
void vantoGlClear(u32 flags);

// Colour and blending.
void vantoGlColor(u32 col);
u32 vantoGlGetColor();
u32 vantoGlColor4f(float r, float g, float b, float a);
u32 vantoGlColorMultiply(u32 rgba);
void vantoSetBlendmode(int blendMode);
int vantoGetBlendmode();

// Textures. Handles are ids into the host texture table; 0 means none.
u32 vantoGlLoadTexture(const void* buf, u32 len);
u32 vantoGlCreateTextureRef(const void* buf, u32 len);
void vantoGlDeleteTextureRef(u32 textureHandle);
void vantoGlSetTexture(u32 t);
void vantoGlSetMipMapTexture(u32 t, bool enable);
void vantoGlSetMipMapping();
u32 vantoGlGetTextureWidth(u32 t);
u32 vantoGlGetTextureHeight(u32 t);
const void* vantoGlGetTextureData(u32 t);

// Matrices: modes 0 and 1 are projection stacks, 2 and 3 modelview stacks.
void vantoGlMatrixMode(int i);
int vantoGlGetMatrixMode();
void vantoGlPushMatrix();
void vantoGlPopMatrix();
void vantoGlLoadIdentity();
void vantoGlTranslate(float x, float y, float z);
void vantoGlRotateZ(float theta);
void vantoGlScaleXYZ(float x, float y, float z);
void vantoGlScaleXY(float x, float y);
void vantoGlScale(float s);
void vantoGlOrtho(float left, float right, float bottom, float top, float nearZ, float farZ);
void vantoGlPixelMode();
void vantoGlUpdateMatrix();
void vantoGlLoadCurrentMatrix();
void vantoGlTransformPoint(float inX, float inY, float inZ, float* pOutX, float* pOutY, float* pOutZ);

// Viewport and scissor.
void vantoGlSetViewport(int x, int y, int width, int height);
void vantoGlGetViewportPos(int* x, int* y);
int vantoGlGetViewportWidth();
int vantoGlGetViewportHeight();
void vantoGlSetScissorRegion(float x1, float x2, float y1, float y2);

// Sprites: textured quads of the bound texture in the current colour.
void vantoGlDrawNonRotatableSpriteTLUV(float x, float y, float z, float w, float h, float u1, float v1, float u2,
                                       float v2);
void vantoGlDrawSpriteTLUV(float x, float y, float z, float w, float h, float u1, float v1, float u2, float v2);
void vantoGlDrawNonRotatableSpriteTL(float x, float y, float z, float w, float h);
void vantoGlDrawSpriteTL(float x, float y, float z, float w, float h);
void vantoGlDrawNonRotatableSpriteC(float x, float y, float z, float w, float h);
void vantoGlDrawSpriteC(float x, float y, float z, float w, float h);
void vantoGlDrawNonRotatableSpriteCUV(float x, float y, float z, float w, float h, float u1, float v1, float u2,
                                      float v2);
void vantoGlDrawSpriteCUV(float x, float y, float z, float w, float h, float u1, float v1, float u2, float v2);
void vantoGlDrawQuadTL(float x, float y, float z, float w, float h);
void vantoGlDrawQuad(const float* vdata);

// Vertex buffers: runs of the shared vertex pool, named by handle index (-1 means none).
int vantoGlGetBuffer(int numVertsRequested);
void vantoGlReleaseBuffer(int oldGlHandle);
vantoGlVertex* vantoGlLockBuffer(int handle);
vantoGlVertex* vantoGlLockOtherBuffer(int handle);
void vantoGlUnlockBuffer(int handle);
void vantoGlDrawBuffer(int handle);
void vantoGlDrawBufferVertexColour(int handle);
