/*
 * Carries out a request to leave the program. The console callbacks do no more than store a state
 * in g_ResetState; the work waits for the next poll of TRIL_Reset, which claims the request under
 * g_resetMutex, silences sound and rumble, lets a running save finish, blanks the picture and
 * hands over to the system. InitResetMutex has to run before the first poll, because even a poll
 * that finds nothing takes the lock.
 */
#include "main/app/Reset.h"

#include "base/vantoPrintf.h"
#include "host/audio/Audio.h"
#include "host/disc/Dvd.h"
#include "host/gfx/Video.h"
#include "host/os/Console.h"
#include "libs/vantoMC/vantoMC.h"
#include "main/app/PadGlue.h"
#include "main/audio/SoundInterface.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/screens/wii/WiiSafetyScreen.h"

#include <cstring>

std::atomic<eResetState> g_ResetState{TRIL_RESET_NONE};
vthread_mutex g_resetMutex;

namespace
{
vthread_mutex_attr g_resetMutexAttr;
}

void InitResetMutex()
{
    vthread_mutexattr_init(&g_resetMutexAttr);
    vthread_mutex_init(&g_resetMutex, &g_resetMutexAttr);
}

void ResetCallback() { g_ResetState = TRIL_RESET_RESTART; }
void PowerCallback() { g_ResetState = TRIL_RESET_SHUTDOWN; }

void DVDCheckCallback(int result, void* block) { *static_cast<volatile int*>(block) = result; }

void TRIL_Reset(eResetState state)
{
    vthread_mutex_lock(&g_resetMutex);
    if (g_ResetState == TRIL_RESET_NONE)
    {
        vthread_mutex_unlock(&g_resetMutex);
        return;
    }
    // From here the request belongs to this caller alone.
    g_ResetState = TRIL_RESET_NONE;
    vthread_mutex_unlock(&g_resetMutex);

    host::Audio().SetMasterVolume(0.0f);
    Frontend::LowerLoadingThreadPriority();
    vantoPrintf("sound\n");
    Audio::SoundInterface::Instance().DestroySound();

    // The loop further down waits while this is negative, so it starts at -1; volatile makes that
    // loop read it afresh after DVDCheckCallback has written the result.
    volatile int checkResult = -1;
    if (state == TRIL_RESET_RESTART)
        DVDCheckDiskAsync(const_cast<int*>(&checkResult), DVDCheckCallback);
    StopAllRumble();
    if (Frontend::g_FE != nullptr && Frontend::g_FE->m_wiiHomeMenu != nullptr &&
        !Frontend::g_FE->m_wiiHomeMenu->IsHidden())
        Frontend::g_FE->m_wiiHomeMenu->StartBlackOut();
    // A save that is running completes first, so the profile and banner stay whole.
    while (vantoMC::IsExecuting())
        vantoMC::Update(1.0f / 60.0f);
    if (state == TRIL_RESET_RESTART)
    {
        while (checkResult < 0)
            OSYieldThread();
        // A result of 0 turns the restart into a return to the menu; a positive one lets the
        // restart go ahead.
        if (checkResult == 0)
            state = TRIL_RESET_MENU;
    }
    // The last picture the set shows is black.
    VISetBlack(true);
    VIFlush();
    VIWaitForRetrace();

    // No case has a break, because the call that leaves the program does not come back to reach
    // the next label.
    switch (state)
    {
    case TRIL_RESET_RESTART:
        OSRestart(0);
    case TRIL_RESET_MENU:
        OSReturnToMenu();
    case TRIL_RESET_DATA_MANAGER:
        OSReturnToDataManager();
    default:
        OSShutdownSystem();
    }
}
