#include "main/io/DiscPresenceCheck.h"

#include "base/vantoAssert.h"
#include "host/disc/Dvd.h"
#include "libs/vantoDisk/Loader.h"
#include "libs/vantoDisk/WiiFileInputSource.h"
#include "libs/vantoThreads/vthread.h"
#include "libs/vantoThreads/vtimer.h"
#include "main/frontend/Frontend.h"
#include "main/io/DiskError.h"
#include "main/io/FileHelpers.h"

#include <cstring>

namespace
{
const int32_t kDriveIdle = 0;
const int32_t kDriveBusy = 1;
const int32_t kDriveNoDisc = 4;
const int32_t kProbeBytes = 128;
const int32_t kProbePriority = 2;
const uint32_t kBusyScreenAfterMicros = 1000000;

// Read in turn; each is on every disc of the game.
const char* const kProbeFiles[] = {"game/content.xml", "game/awardsdb.lua", "game/BadWordsutf8.bin",
                                   "fonts/buttons.fnt"};
const int kNumProbeFiles = sizeof(kProbeFiles) / sizeof(kProbeFiles[0]);

vthread_mutex m_arbitraryDiscCheckMutex;
bool m_arbitraryDiscCheckMutexInited = false;
bool g_bDiscCheckRequest = false;
bool g_bDiscCheckStarted = false;
int g_checkXML = 0;
DVDFileInfo g_dvdInfo;
alignas(32) uint8_t g_buf[kProbeBytes];
// The input mutex the in-flight probe holds, released when its read completes.
vthread_mutex* g_probeInputMutex = nullptr;
bool g_probeHoldsInput = false;

void ProbeReadDone(int32_t, DVDFileInfo*) {}

const char* NextProbeFile()
{
    const char* name = kProbeFiles[g_checkXML];
    g_checkXML = (g_checkXML + 1) % kNumProbeFiles;
    return name;
}

bool DriveIdleOrEmpty()
{
    const int32_t status = DVDGetDriveStatus();
    return status == kDriveIdle || status == kDriveNoDisc;
}

bool HomeMenuShowing()
{
    Frontend::WiiHomeMenuScreen* homeMenu = Frontend::g_FE ? Frontend::g_FE->m_wiiHomeMenu : nullptr;
    return homeMenu && !homeMenu->IsHidden();
}

void LockCheckMutex()
{
    VANTO_ASSERT_MSG(m_arbitraryDiscCheckMutexInited, "m_arbitraryDiscCheckMutexInited");
    vthread_mutex_lock(&m_arbitraryDiscCheckMutex);
}

// The probe holds the disc source's input mutex while it is polled, so no file read runs meanwhile. A busy drive
// leaves it in flight until the next frame, which must not keep the mutex: a thread the frame loop waits for (a
// video reopening) may be waiting for it.
void HoldInput()
{
    if (g_probeHoldsInput || !g_probeInputMutex)
        return;
    vthread_mutex_lock(g_probeInputMutex);
    g_probeHoldsInput = true;
}

void ReleaseInput()
{
    if (!g_probeHoldsInput)
        return;
    vthread_mutex_unlock(g_probeInputMutex);
    g_probeHoldsInput = false;
}

void StartProbe()
{
    vantoDisk::WiiFileInputSource* pSource = getGlobalInput();
    VANTO_ASSERT_MSG(pSource != nullptr, "pSource != NULL");
    if (!pSource)
        return;
    memset(&g_dvdInfo, 0, sizeof(g_dvdInfo));
    const char* name = NextProbeFile();
    // A probe file missing from the disc says nothing about the drive; no read is started for it.
    if (!DVDOpen(name, &g_dvdInfo))
        return;
    g_probeInputMutex = pSource->GetMutex();
    HoldInput();
    DVDReadAsyncPrio(&g_dvdInfo, g_buf, kProbeBytes, 0, ProbeReadDone, kProbePriority);
    g_bDiscCheckStarted = true;
}

void FinishProbe()
{
    DVDClose(&g_dvdInfo);
    memset(&g_dvdInfo, 0, sizeof(g_dvdInfo));
    ReleaseInput();
    g_probeInputMutex = nullptr;
    g_bDiscCheckStarted = false;
}

// Polls the probe until it completes, or until it is merely busy (then the next frame polls again). An error keeps
// this thread here while the error screens show; busy for a second, or busy right after an error, shows the busy
// screen.
void PollProbe()
{
    bool errorSeen = false;
    bool busyShown = false;
    const uint32_t start = GetCurrentTimeMicro();
    bool done = false;
    while (!done)
    {
        const int32_t status = DVDGetCommandBlockStatus(&g_dvdInfo.cb);
        done = false;
        if (status == kDriveIdle)
        {
            FinishProbe();
            done = true;
        }
        else if (status == kDriveBusy)
        {
            done = true;
        }
        DiskErrorCallback(vantoDisk::WiiToVantoDiskErrorConv(status));
        if (status == kDriveBusy && (errorSeen || GetCurrentTimeMicro() - start >= kBusyScreenAfterMicros))
        {
            done = false;
            DiskBusyCallback(0.0f, !busyShown, false);
            busyShown = true;
        }
        if (!busyShown)
            errorSeen = status != kDriveIdle && status != kDriveBusy;
    }
    if (busyShown)
        DiskBusyCallback(0.0f, false, true);
}
}

void InitArbitraryDiscCheckMutex()
{
    if (m_arbitraryDiscCheckMutexInited)
        return;
    vthread_mutex_attr attr;
    vthread_mutexattr_init(&attr);
    vthread_mutex_init(&m_arbitraryDiscCheckMutex, &attr);
    m_arbitraryDiscCheckMutexInited = true;
}

void ArbitraryDiscStatusCheck() { g_bDiscCheckRequest = true; }

void ArbitraryDiscStatusCheckUpdate()
{
    LockCheckMutex();
    if (g_bDiscCheckRequest && !g_bDiscCheckStarted && DriveIdleOrEmpty())
        StartProbe();
    if (g_bDiscCheckStarted && !HomeMenuShowing())
    {
        HoldInput();
        PollProbe();
    }
    ReleaseInput();
    g_bDiscCheckRequest = false;
    vthread_mutex_unlock(&m_arbitraryDiscCheckMutex);
}

void ArbitraryDiscStatusCheckBlocking()
{
    LockCheckMutex();
    if (DriveIdleOrEmpty())
    {
        // Through the normal source, so errors show their messages as any read's would.
        vantoDisk::Loader loader(NextProbeFile());
        loader.Read(g_buf, kProbeBytes);
    }
    vthread_mutex_unlock(&m_arbitraryDiscCheckMutex);
}
