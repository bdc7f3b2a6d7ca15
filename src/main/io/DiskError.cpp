#include "main/io/DiskError.h"

#include "base/Edition.h"
#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "host/audio/Audio.h"
#include "host/clock/Clock.h"
#include "libs/vantoThreads/vtimer.h"
#include "libs/vantogl/vantogl.h"
#include "main/app/DisplayLists.h"
#include "main/app/PadGlue.h"
#include "main/app/Reset.h"
#include "main/app/Trillo.h"
#include "main/audio/LiveMicMonitor.h"
#include "main/audio/SoundInterface.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/screens/academy/VideoScreen.h"
#include "main/frontend/screens/game/GameScreen.h"
#include "main/gfx/Font/Font.h"
#include "main/io/HomeMenuSwitches.h"
#include "main/io/LoadingScreen.h"
#include "main/video/VideoSystem.h"

#include <algorithm>
#include <atomic>
#include <string>

namespace
{
const unsigned kDefaultFace = 0xE35E00DF; // "default"
const int kMessageSize = 72;
const float kScreenCentreX = 853.5f;
const float kScreenCentreY = 480.0f;
// The message's box keeps inside the picture of either shape (a 4:3 picture shows the central 1280 columns of 1707),
// clear of its edges.
const int kMessageBoxWidth = 1200;
const int kMessageBoxHeight = 800;
// A run of the text that cannot be broken (the game's title joined by no-break spaces) must fit the box's width: the
// text gets smaller, a step at a time, until it does.
const int kSmallestMessageSize = 40;
const int kMessageSizeStep = 4;
// Polls after the HOME icon went away that still draw a loading frame, so the icon does not vanish mid-load.
const int kHomeIconLinger = 10;
const float kSecondsPerDot = 1.0f;
const int kMaxDots = 3;

std::atomic<WiiDiskErrorState> g_state{NORMAL};
bool g_bFirstErrorCall = true;
bool g_bHasDiskEverBeenEjected = false;
bool g_handlingBusyCallback = false;
uint32_t g_busyLoadTexture = 0;
float g_dotTimer = 0.0f;
int g_noOfDots = 0;
bool g_bMutedDiskError = false;
float g_previousVolumeDiskError = 1.0f;
// The NTSC release program leaves microphones that were already muted as they were.
bool g_bMicsWereMutedDiskError = false;
// The episode's song could not be paused (in its first second, say): no pause menu will give its sound back.
std::atomic<bool> g_songPlayedOnThroughError{false};
// The screens belong to the frame loop: an error met by another thread's read (a video reopening after a failed
// read, say) leaves the pause for the frame loop to make before its next update.
std::atomic<bool> g_pauseOwed{false};

bool IsNtscRelease() { return CurrentEdition().laterCodeState; }

bool FrontendExists() { return Frontend::g_FE != nullptr; }

bool OnFrameLoop() { return !host::ClockStarted() || host::Clock().IsFrameLoopThread(); }

Frontend::WiiHomeMenuScreen* HomeMenuScreen() { return Frontend::g_FE ? Frontend::g_FE->m_wiiHomeMenu : nullptr; }

void UpdateHomeMenu()
{
    TRIL_Reset(g_ResetState.load());
    Frontend::WiiHomeMenuScreen* homeMenu = HomeMenuScreen();
    if (!homeMenu)
        return;
    UpdateTimer();
    UpdatePads();
    VANTO_ASSERT_MSG(homeMenu->IsHidden(), "g_FE->GetWiiHomeMenu ()->IsHidden ()");
    Frontend::g_FE->UpdateHomeMenu(true);
}

// The width of the text's widest run between spaces and line breaks, in the font's units.
int WidestRun(const CFont& font, const char* text)
{
    int widest = 0;
    std::string run;
    for (const char* p = text;; ++p)
    {
        if (*p != 0 && *p != ' ' && *p != '\n')
        {
            run += *p;
            continue;
        }
        widest = std::max(widest, font.StringWidth(run.c_str()));
        run.clear();
        if (*p == 0)
            return widest;
    }
}

int MessageSize(const char* text)
{
    int size = kMessageSize;
    while (size > kSmallestMessageSize && WidestRun(CFont(kDefaultFace, size), text) > kMessageBoxWidth)
        size -= kMessageSizeStep;
    return size;
}

// One frame of its own, straight to the screen: the text centred in a box around the screen's centre.
void RenderText(const char* text)
{
    void* list = GetDisplayList();
    VANTO_ASSERT_MSG(list, "list");
    if (!list)
        return;
    const uint32_t listSize = GetDisplayListSize();
    vantoGlStart(list, listSize);
    vantoGlClear(3);
    const int blendMode = vantoGetBlendmode();
    vantoSetBlendmode(1);
    const int matrixMode = vantoGlGetMatrixMode();
    vantoGlMatrixMode(3);
    const uint32_t colour = vantoGlGetColor();
    vantoGlColor(0xFFFFFFFF);
    vantoGlPushMatrix();
    vantoGlLoadIdentity();
    vantoGlTranslate(kScreenCentreX, kScreenCentreY, 0.0f);
    // The text is placed through the matrices as last rebuilt.
    vantoGlUpdateMatrix();
    const CFont font(kDefaultFace, MessageSize(text));
    Print(font, kPrintCentreX | kPrintCentreY, -kMessageBoxWidth / 2, -kMessageBoxHeight / 2, kMessageBoxWidth,
          kMessageBoxHeight, text);
    vantoGlPopMatrix();
    vantoGlMatrixMode(matrixMode);
    vantoGlColor(colour);
    vantoSetBlendmode(blendMode);
    vantoGlSetTexture(0);
    if (Frontend::WiiHomeMenuScreen* homeMenu = HomeMenuScreen())
        homeMenu->Draw();

    const uint32_t size = vantoGlEnd();
    VANTO_ASSERT_MSG(size < listSize, "size < dlSize");
    vantoGlSync();
    vantoGlDisplayWaitVSync();
    vantoGlDisplaySwapBuffers();
    vantoGlCallList(list, size);
    SwapDisplayList();
}

void RenderMessage() { RenderText(GetMessageForState(g_state).c_str()); }

// The active screen's videos stop now and are marked to run again when the screen carries on.
void ActivatePause()
{
    Frontend::Screen* active = Frontend::g_FE->m_screens.GetActiveScreen();
    if (!active)
        return;
    Frontend::GameScreen* game = dynamic_cast<Frontend::GameScreen*>(active);
    if (game && game->m_entered)
    {
        game->PauseGame();
        g_songPlayedOnThroughError = game->GetState() != Frontend::GameScreen::kPaused;
        return;
    }
    // A full-screen video has no pause: it plays on under the disc message with its sound muted.
    const auto* video = dynamic_cast<const Frontend::VideoScreen*>(active);
    if (video && video->m_entered)
        return;
    if (g_videoSystem)
        g_videoSystem->PauseAllVideos();
    active->ResumeAllVideos();
}

void SetStateOnFirstCall(vantoDisk::eIOError err)
{
    vantoPrintf("Setting error state.  Error=%d\n", static_cast<int>(err));
    // A tray-open, wrong-disc or fatal error asks for the disc.
    g_state = err == vantoDisk::kIOError_Retry ? RETRY : EJECT;
    if (g_bFirstErrorCall)
    {
        // Held until the episode ends, so the frame loop cannot draw over the message.
        vthread_mutex_lock(&g_renderMutex);
        if (HomeMenuScreen())
        {
            NestedEnableHomeMenu(false);
            NestedEnableHomeIcon(true);
        }
        if (FrontendExists())
        {
            if (OnFrameLoop())
                ActivatePause();
            else
                g_pauseOwed = true;
        }
        g_bFirstErrorCall = false;
        return;
    }
    DiskErrorMuteSound();
    StopAllRumble();
    // The frame loop waits for the render lock meanwhile: it has no screens to stop.
    if (FrontendExists() && OnFrameLoop())
        Frontend::g_FE->Pause();
}

void HandleError(vantoDisk::eIOError err)
{
    SetStateOnFirstCall(err);
    if (FrontendExists())
        UpdateHomeMenu();
    else
        TRIL_Reset(g_ResetState.load());
    g_bHasDiskEverBeenEjected = true;
    RenderMessage();
}

void HandleNonError()
{
    static int s_homeIconTimer = 0;
    const WiiDiskErrorState previous = g_state;
    g_state = NORMAL;
    g_bFirstErrorCall = true;
    if (previous != NORMAL)
    {
        // In a song the pause menu brings the sound back when it is left; one the error could not pause has none.
        if (!(FrontendExists() && Frontend::g_FE->m_inGame) || g_songPlayedOnThroughError)
            DiskErrorRestoreSound();
        g_songPlayedOnThroughError = false;
        if (FrontendExists())
            UpdateHomeMenu();
        RenderMessage();
        if (HomeMenuScreen())
        {
            NestedEnableHomeMenu(true);
            NestedEnableHomeIcon(false);
        }
        if (FrontendExists() && OnFrameLoop())
            Frontend::g_FE->Resume();
        vthread_mutex_unlock(&g_renderMutex);
        return;
    }
    if (g_handlingBusyCallback)
    {
        TRIL_Reset(g_ResetState.load());
        return;
    }
    if (!LoadingScreen::GetInstance()->IsEnabled())
        return;
    UpdateHomeMenu();
    if (Frontend::WiiHomeMenuScreen* homeMenu = HomeMenuScreen())
    {
        const bool iconShown = homeMenu->DisplayingHomeIcon();
        if (iconShown || s_homeIconTimer != 0)
            LoadingScreen::GetInstance()->Render();
        if (iconShown)
            s_homeIconTimer = kHomeIconLinger;
        else if (s_homeIconTimer > 0)
            --s_homeIconTimer;
    }
}
}

void DiskErrorCallback(vantoDisk::eIOError err)
{
    if (err == vantoDisk::kIOError_None)
    {
        HandleNonError();
        return;
    }
    vantoPrintf("Badness: %d\n", static_cast<int>(err));
    HandleError(err);
}

void SettleOwedDiskErrorPause()
{
    if (!g_pauseOwed.exchange(false) || !FrontendExists())
        return;
    ActivatePause();
    // An episode that ended before its song could be paused gave the sound back to no one.
    if (g_songPlayedOnThroughError && g_state == NORMAL)
    {
        g_songPlayedOnThroughError = false;
        DiskErrorRestoreSound();
    }
}

void DiskBusyCallback(float, bool firstTime, bool lastTime)
{
    VANTO_ASSERT_MSG(!(firstTime && lastTime), "!(firstTime && lastTime)");
    DiskErrorMuteSound();
    if (firstTime)
    {
        NestedEnableHomeMenu(false);
        NestedEnableHomeIcon(true);
        g_handlingBusyCallback = true;
        vthread_mutex_lock(&g_renderMutex);
    }
    else if (lastTime)
    {
        NestedEnableHomeMenu(true);
        NestedEnableHomeIcon(false);
        DiskErrorRestoreSound();
        g_handlingBusyCallback = false;
        vthread_mutex_unlock(&g_renderMutex);
        return;
    }
    if (FrontendExists())
        UpdateHomeMenu();

    if (firstTime)
    {
        RenderText("");
        return;
    }
    g_dotTimer += GetPrevFrameTime();
    if (g_dotTimer > kSecondsPerDot)
    {
        g_dotTimer = 0.0f;
        g_noOfDots = g_noOfDots >= kMaxDots ? 0 : g_noOfDots + 1;
    }
    const std::string text = LoadingMessage() + "\n" + std::string(static_cast<size_t>(g_noOfDots), '.');
    RenderText(text.c_str());
}

void DiskErrorMuteSound()
{
    if (g_bMutedDiskError)
        return;
    g_bMutedDiskError = true;
    g_previousVolumeDiskError = host::Audio().MasterVolume();
    vantoPrintf("MUTING ALL SOUND\n");
    g_bMicsWereMutedDiskError = false;
    if (Audio::SoundInterface::IsInitialised())
    {
        g_bMicsWereMutedDiskError = IsNtscRelease() && Audio::GetMicsMuted();
        if (!g_bMicsWereMutedDiskError)
            Audio::MuteMics();
        Audio::SoundInterface::Instance().PauseSound();
    }
    if (FrontendExists())
        Frontend::g_FE->MuteBGSoundLoop();
    host::Audio().SetMasterVolume(0.0f);
}

void DiskErrorRestoreSound()
{
    if (!g_bMutedDiskError)
        return;
    g_bMutedDiskError = false;
    vantoPrintf("UNMUTING ALL SOUND\n");
    host::Audio().SetMasterVolume(g_previousVolumeDiskError);
    if (Audio::SoundInterface::IsInitialised())
    {
        if (!g_bMicsWereMutedDiskError)
            Audio::UnMuteMics();
        Audio::SoundInterface::Instance().ResumeSound();
    }
    if (FrontendExists())
        Frontend::g_FE->UnMuteBGSoundLoop();
}

void SetDiskBusyIcon(uint32_t texture) { g_busyLoadTexture = texture; }

void ResetEjectCheckFlag() { g_bHasDiskEverBeenEjected = false; }

bool HasDiskBeenEjected() { return g_bHasDiskEverBeenEjected; }

WiiDiskErrorState CurrentDiskErrorState() { return g_state; }
