/*
 * Satisfies the drawing calls with empty bodies, so callers run without drawing anything; the two
 * getters answer fixed values, whatever was set before.
 */
#include "main/io/RendererStandIn.h"

void vantoGlClear(uint32_t) {}
void vantoSetBlendmode(int) {}
int vantoGetBlendmode() { return 1; }
void vantoGlMatrixMode(int) {}
int vantoGlGetMatrixMode() { return 3; }
void vantoGlColor(uint32_t) {}
void vantoGlPushMatrix() {}
void vantoGlPopMatrix() {}
void vantoGlLoadIdentity() {}
void vantoGlTranslate(float, float, float) {}
void vantoGlRotateZ(float) {}
void vantoGlSetTexture(uint32_t) {}
void vantoGlDrawSpriteC(float, float, float, float, float) {}
void vantoGlDrawSpriteTLUV(float, float, float, float, float, float, float, float, float) {}
