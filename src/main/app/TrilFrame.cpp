/*
 * Runs one pass of the main loop: RunFrame updates the subsystems, records the drawing into the
 * current display list and hands that list over after the retrace. The update and the drawing each
 * hold their own mutex. Pacing rests on two shared counts: EndRender samples g_thisVSyncCount, the
 * wait may advance it, and it is then kept in g_lastVsyncCounter for the next frame to measure
 * from.
 */
#include "main/TrilFX/TrilFXManager.h"
#include "main/app/Reset.h"
#include "main/app/Trillo.h"
#include "main/audio/LiveMicMonitor.h"
#include "main/audio/SoundInterface.h"
#include "main/awards/AwardMessageSystem.h"

#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "host/clock/Clock.h"
#include "host/os/Console.h"
#include "libs/vantoMC/vantoMC.h"
#include "libs/vantoProfiler/Profiler.h"
#include "libs/vantoThreads/vtimer.h"
#include "libs/vantogl/vantogl.h"
#include "main/app/DebugOverlays.h"
#include "main/app/DisplayLists.h"
#include "main/app/PadGlue.h"
#include "main/config/Config.h"
#include "main/frontend/Frontend.h"
#include "main/game/data/DataStore.h"
#include "main/gfx/Font/TextFit.h"
#include "main/gfx/vgl_interface.h"
#include "main/io/DiscPresenceCheck.h"
#include "main/io/DiskError.h"
#include "main/microphone/NewMic.h"
#include "main/video/VideoSystem.h"
#include "main/video/VideoSystemWii.h"

uint32_t g_thisVSyncCount = 0;
uint32_t g_lastVsyncCounter = 0;

namespace
{
uint32_t g_lastTimerVSync = 0;
}

void UpdateTimer()
{
    if (g_pDataStore)
        g_pDataStore->maingame.m_drawButtonOnePrompt = false;
    uint32_t count = vantoGlDisplayGetVSyncCount();
    // Calls that see the counts 7, 7 and 9 tick twice: the repeat is skipped, and the jump of two
    // still gives a single tick.
    if (count != g_lastTimerVSync)
    {
        TickTimer();
        g_lastTimerVSync = count;
    }
}

void ResetUpdateTimerForTests() { g_lastTimerVSync = 0; }

void TRIL_Update()
{
    // Closes the segment RunFrame opened; RunFrame in turn closes the last one EndRender opens, so
    // the starts and ends have to stay paired across these functions.
    Profiler::End_CPU_Segment();
    Profiler::Start_CPU_Segment(0xFF0000FF);
    // Polled ahead of the updates, so a pending request is carried out before any subsystem below
    // moves on.
    TRIL_Reset(g_ResetState);
    // Read before UpdateTimer can tick, so the updates given dt run on the previous tick's time,
    // while UpdatePads asks for the time again after the tick.
    float dt = GetPrevFrameTime();
    UpdateTimer();
    vantoMC::Update(dt);
    Profiler::Start_CPU_Segment(0x00FFFFFF);
    UpdatePads();
    Profiler::End_CPU_Segment();
    Audio::GetNewMicFactory()->Update(dt);
    Audio::UpdateMicPlayback2(dt);
    UpdateVideoSystem();
    Frontend::Update();
    Audio::SoundInterface::Instance().UpdateSound();
    TRIL_TrilFXManager()->Update(dt);
    // The language choice comes before the awards exist.
    if (AwardMessageSystem::ms_Awardstance && Frontend::g_FE &&
        Frontend::g_FE->m_fedata.m_CurrentScreen != "LanguageSelect")
        AwardMessageSystem::ms_Awardstance->Update(dt);
    if (g_FPS)
        UpdateFPS();
    Profiler::End_CPU_Segment();
}

void StartRender()
{
    Profiler::Start_CPU_Segment(0x00FF00FF);
    vantoGlStart(GetDisplayList(), GetDisplayListSize());
    SetUpFrameGL();
    DrawWiiBinkOntoVideoTexture();
    vantoSetBlendmode(1);
    vantoGlSetTexture(0);
}

void EndRender()
{
    {
        // Lives for the overlays alone: the block ends it before the list is closed.
        const textfit::DeveloperTexts developer;
        if (g_DrawSafeZone)
            DrawSafeZone();
        if (g_DrawProfiler)
            DrawProfilerBars();
        if (g_FPS)
            RenderFPS();
    }
    uint32_t size = vantoGlEnd();
    VANTO_ASSERT(size < GetDisplayListSize());
    Profiler::End_CPU_Segment();
    Profiler::Start_CPU_Segment(0xE1E1E1FF);
    // The list handed over last frame has to be finished before the swap below shows what it drew.
    vantoGlSync();
    Profiler::End_GPU_Frame();
    g_thisVSyncCount = vantoGlDisplayGetVSyncCount();
    const bool homeMenuShowing = Frontend::g_FE && !Frontend::g_FE->m_wiiHomeMenu->IsHidden();
    WaitForFrameRetrace(homeMenuShowing, Frontend::g_FE && Frontend::g_FE->m_bRender30FPS, VIGetTvFormat());
    vantoGlDisplaySwapBuffers();
    // The next frame's WaitForVSync30 counts its two retraces from here.
    g_lastVsyncCounter = g_thisVSyncCount;
    Profiler::Start_GPU_Frame();
    // Called after the swap, so this drawing appears at the next one. SwapDisplayList then gives
    // the next frame the other list to record into while this one is executed.
    vantoGlCallList(GetDisplayList(), size);
    SwapDisplayList();
}

void TRIL_Render()
{
    StartRender();
    Frontend::Render();
    EndRender();
}

void WaitForFrameRetrace(bool homeMenuShowing, bool render30FPS, int tvFormat)
{
    // Half rate only where the set runs at 60 Hz; the HOME menu always runs at the full rate.
    if (!homeMenuShowing && render30FPS && tvFormat != 1)
        WaitForVSync30();
    else
        vantoGlDisplayWaitVSync();
}

void WaitForVSync30()
{
    uint32_t last = g_lastVsyncCounter;
    int tries = 0;
    // With last at 100 the frame may go out from count 102 on: one that arrives at 101 waits a
    // single retrace, one that arrives at 103 does not wait.
    while (g_thisVSyncCount < last + 2)
    {
        vantoGlDisplayWaitVSync();
        // The limit keeps a count that has stopped moving from holding the loop for ever; the
        // third wait returns without reading the count again.
        if (++tries >= 3)
        {
            vantoPrintf("Warning: got confused waiting for correct VSync.\n");
            return;
        }
        g_thisVSyncCount = vantoGlDisplayGetVSyncCount();
    }
}

void RunFrame()
{
    // Under the virtual clock the loads started last frame finish (or wait for the drive) before this one begins.
    host::Clock().RunHeldWork();
    Profiler::Start_CPU_Frame();
    Profiler::Start_CPU_Segment(0xE1E1E1FF);
    vthread_mutex_lock(&g_updateMutex);
    SettleOwedDiskErrorPause();
    TRIL_Update();
    vthread_mutex_unlock(&g_updateMutex);
    ArbitraryDiscStatusCheckUpdate();
    // Neither mutex is held during the disc check above or the yield below, so another thread can
    // take either one there.
    vthread_mutex_lock(&g_renderMutex);
    TRIL_Render();
    vthread_mutex_unlock(&g_renderMutex);
    OSYieldThread();
    Profiler::End_CPU_Segment();
    Profiler::End_CPU_Frame();
}

void ResetRenderState() {}
void RestoreRenderState() { RestoreViewportAndScissorGL(); }
