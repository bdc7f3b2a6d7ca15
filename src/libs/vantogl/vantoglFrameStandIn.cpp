/*
 * Provides the frame calls without any drawing: lists are neither recorded nor replayed, yet
 * vantoGlCallList still runs the start callback, and waiting for and counting retraces still go
 * through the host clock.
 */
#include "libs/vantogl/vantogl.h"

#include "host/clock/Clock.h"

namespace
{
void (*s_startCallback)(void*, uint32_t) = nullptr;
}

int vantoGlInit() { return 0; }
void vantoGl_StartRenderThread_SetCallback(void (*callback)(void*, uint32_t)) { s_startCallback = callback; }
void vantoGl_EndRenderThread_SetCallback(void (*)()) {}
void vantoGlStart(void*, uint32_t) {}
uint32_t vantoGlEnd() { return 0; }

void vantoGlCallList(void* list, uint32_t size)
{
    if (s_startCallback)
        s_startCallback(list, size);
}

void vantoGlSync() {}
void vantoGlDisplayWaitVSync() { host::Clock().WaitForRetrace(); }
void vantoGlDisplaySwapBuffers() {}
uint32_t vantoGlDisplayGetVSyncCount() { return host::Clock().RetraceCount(); }
