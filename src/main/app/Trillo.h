#pragma once

#include "libs/vantoThreads/vthread.h"

#include <cstdint>

// The top-level module: start-up, the frame loop's update and drawing, and the pacing against the retrace.

extern vthread_mutex g_updateMutex;
extern vthread_mutex g_renderMutex;
extern uint32_t g_thisVSyncCount;
extern uint32_t g_lastVsyncCounter;
extern unsigned int g_minFPS;

void WiiInit();
void TRIL_Init();
void TRIL_Update();
void TRIL_Render();
void StartRender();
void EndRender();
// Ticks the frame timer at most once per retrace.
void UpdateTimer();
// One frame of the main loop, as main runs it for ever.
void RunFrame();

void ResetRenderState();
void RestoreRenderState();

bool IsWidescreenDisplay();
// 0 for NTSC, 1 for the PAL-type formats.
int GetTVDisplayType();

// Waits for the retrace(s) that end a frame: two a frame while half rate is asked for on a 60 Hz set.
void WaitForFrameRetrace(bool homeMenuShowing, bool render30FPS, int tvFormat);
void WaitForVSync30();

// Test hook: forget the retrace count of the last timer tick.
void ResetUpdateTimerForTests();
