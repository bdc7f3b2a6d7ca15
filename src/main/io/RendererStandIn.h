#pragma once

#include <cstdint>

// Stand-in for the renderer's drawing calls until the renderer lands: they record nothing.
void vantoGlClear(uint32_t flags);
void vantoSetBlendmode(int blendMode);
int vantoGetBlendmode();
void vantoGlMatrixMode(int i);
int vantoGlGetMatrixMode();
void vantoGlColor(uint32_t col);
void vantoGlPushMatrix();
void vantoGlPopMatrix();
void vantoGlLoadIdentity();
void vantoGlTranslate(float x, float y, float z);
void vantoGlRotateZ(float theta);
void vantoGlSetTexture(uint32_t t);
void vantoGlDrawSpriteC(float x, float y, float z, float w, float h);
void vantoGlDrawSpriteTLUV(float x, float y, float z, float w, float h, float u1, float v1, float u2, float v2);
