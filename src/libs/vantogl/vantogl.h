#pragma once

#include <cstdint>

// Frame-level renderer calls the frame loop makes. (Stand-in until the renderer lands: records nothing and shows
// nothing; the retrace wait and count are real.)

int vantoGlInit();
void vantoGl_StartRenderThread_SetCallback(void (*callback)(void* list, uint32_t size));
void vantoGl_EndRenderThread_SetCallback(void (*callback)());
void vantoGlStart(void* list, uint32_t size);
uint32_t vantoGlEnd();
void vantoGlCallList(void* list, uint32_t size);
void vantoGlSync();
void vantoGlDisplayWaitVSync();
void vantoGlDisplaySwapBuffers();
uint32_t vantoGlDisplayGetVSyncCount();
