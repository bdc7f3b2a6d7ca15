/*
 * Runs the HOME menu as an overlay with two modes: Show either opens the menu or, while it is
 * disabled, starts the countdown of a small icon. Update then counts the icon down, or hands the
 * remotes to the open menu and acts on its choice, which ends in Hide; Draw paints whichever of
 * the two is up. Show and Hide belong together: sound, microphones and remote pointers changed by
 * the first are given back by the second. Update and Draw call other locking methods while holding
 * the mutex, so it has to be one that its holder can take again.
 */
#include "main/frontend/screens/wii/WiiHomeMenuScreen.h"

#include "base/Edition.h"
#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "host/os/Console.h"
#include "libs/vantoPad/Pad.h"
#include "libs/vantoPad/PadManager.h"
#include "libs/vantoThreads/vtimer.h"
#include "libs/vantogl/vantogl.h"
#include "main/app/Reset.h"
#include "main/app/Trillo.h"
#include "main/audio/LiveMicMonitor.h"
#include "main/audio/SoundInterface.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/messagebox/MessageBox.h"
#include "main/frontend/screens/wii/OverlayProjection.h"
#include "main/gfx/Font/TextFit.h"
#include "main/gfx/textures/TextureManager.h"
#include "main/io/DiscPresenceCheck.h"
#include "main/io/DiskError.h"
#include "main/io/FileHelpers.h"

namespace Frontend
{
namespace
{
const char kHomeIconTexture[] = "frontend/common/textures/homeMenu/homeBtnIcon.tex";
const uint32_t kMenuWorkSize = 524288;

bool IsWide() { return SCGetAspectRatio() == 1; }

// The console language's region code for the menu: German to Dutch keep theirs, any other is English.
int MenuRegion()
{
    const unsigned char language = SCGetLanguage();
    // The range test relies on the codes from German to Dutch being consecutive.
    if (language >= host::kLangGerman && language <= host::kLangDutch)
        return language;
    return host::kLangEnglish;
}

bool IsKnownTvFormat(int format)
{
    return format == host::kTvNtsc || format == host::kTvPal || format == host::kTvMpal || format == host::kTvEurgb60;
}

// The NTSC release draws every format but PAL with the NTSC height; the other programs use it for NTSC alone.
bool UsesNtscHeight(int format)
{
    if (CurrentEdition().tvFamily == TvFamily::kNtsc && !CurrentEdition().debugChecks)
        return format != host::kTvPal;
    return format == host::kTvNtsc;
}

}

float HomeIconAlpha(float timeLeft)
{
    // Time left counts down, so this branch is the fade in: at 1.5 it gives 0, at 1.375 it gives
    // 0.5. The last branch fades out, with 0.5 at 0.125. Times outside 0 to 1.5 would give
    // negative values.
    if (timeLeft > 1.25f)
        return 1.0f - 100.0f * (timeLeft - 1.25f) / 25.0f;
    if (timeLeft > 0.25f)
        return 1.0f;
    return 100.0f * timeLeft / 25.0f;
}

WiiHomeMenuScreen::WiiHomeMenuScreen()
{
    // The 4:3 projection starts at x 213.5, so 325 puts the icon 111.5 units from the visible left
    // edge; in wide it is 150 from it.
    m_homeIcon_x = IsWide() ? 150.0f : 150.0f + 175.0f;
    LoadMenu();
    InitControllerData(&m_ControllerData);
    vthread_mutexattr_init(&m_HMMutexAttr);
    vthread_mutex_init(&m_HMMutex, &m_HMMutexAttr);
}

WiiHomeMenuScreen::~WiiHomeMenuScreen() { vthread_mutex_destroy(&m_HMMutex); }

void WiiHomeMenuScreen::LoadMenu()
{
    // Our menu keeps no archives: its texts are in the string tables, its look is drawn. It gets the set-up the
    // console's menu would.
    m_HBMInfo.memSize = kMenuWorkSize;
    m_HBMInfo.backFlag = 1;
    m_HBMInfo.region = MenuRegion();
    m_HBMInfo.cursor = 0;
    m_HBMInfo.messageFlag = -1;
    // Front ends made in tests have no texture manager; they draw no icon.
    if (TRIL_TextureManager() != nullptr)
        m_homeIcon = LoadTexture(kHomeIconTexture);
}

void WiiHomeMenuScreen::InitControllerData(HBMControllerData* data)
{
    for (HBMKPadData& remote : data->wiiCon)
    {
        // No status is attached until CalcOpenMenu finds a connected remote.
        remote.kpad = nullptr;
        remote.pos = {0.0f, 0.0f};
        remote.use_devtype = host::kDeviceCore;
    }
}

void WiiHomeMenuScreen::Show()
{
    VMutexLock lock(&m_HMMutex);
    // Opening twice would save the pointers already forced on below as if they were the earlier
    // settings.
    if (!m_hidden)
        return;
    if (!m_enabled)
    {
        // A second press while the icon is up does not start it again.
        if (m_showHomeIconTime <= 0.0f)
        {
            // Both times are set together but run one after the other, about 1.5 + 0.3 = 1.8
            // seconds in all. A press during the extra delay starts both again, as only the
            // display time is tested.
            m_showHomeIconTime = kIconDisplayTime;
            m_showHomeIconExtraDelay = kIconExtraDelay;
        }
        return;
    }
    DiskErrorRestoreSound();
    if (g_FE)
        g_FE->PauseAllSoundEvents();
    Audio::SoundInterface::Instance().PauseSound();
    Audio::MuteMics();

    const int format = VIGetTvFormat();
    if (!IsKnownTvFormat(format))
        vantoPanic("Invalid TV format\n");
    // 1.3684211 is 416 / 304, the ratio of the wide and 4:3 half widths in DrawOpenMenu.
    m_HBMInfo.adjust = {IsWide() ? 1.3684211f : 1.0f, 1.0f};
    m_HBMInfo.frameDelta = format == host::kTvPal || format == host::kTvMpal ? 1.2f : 1.0f;

    vantoPad::PadManager::m_maxConnectedPads = kNumRemotes;
    m_menu.HBMCreate(&m_HBMInfo);
    m_menu.HBMInit();
    m_menu.HBMSetAdjustFlag(1);
    m_menu.HBMCreateSound(nullptr, nullptr, 0);
    m_hidden = false;
    m_showHomeIconTime = 0.0f;
    vantoPrintf("HOME menu opens\n");

    for (int i = 0; i < kNumRemotes; ++i)
    {
        vantoPad::Pad* pad = vantoPad::PadManager::GetPad(i);
        if (pad == nullptr)
            continue;
        // Saved before the pointer is forced on, so that Hide can give each remote its own setting
        // back.
        m_pointerEnabledOnShow[i] = pad->IsPointerEnabled();
        pad->EnablePointer(true);
        pad->StopRumble();
    }
}

void WiiHomeMenuScreen::Hide()
{
    VMutexLock lock(&m_HMMutex);
    Audio::UnMuteMics();
    if (g_FE)
        g_FE->UnPauseAllSoundEvents();
    m_menu.HBMDeleteSound();
    m_menu.HBMDelete();
    // Set before the two renders below, so that a Draw reached from them does not use the deleted
    // menu.
    m_hidden = true;
    vantoPrintf("HOME menu closes\n");
    MessageBox::DrawCursor(true);
    Audio::SoundInterface::Instance().ResumeSound();

    for (int i = 0; i < kNumRemotes; ++i)
    {
        vantoPad::Pad* pad = vantoPad::PadManager::GetPad(i);
        if (pad == nullptr)
            continue;
        pad->EnablePointer(m_pointerEnabledOnShow[i]);
        // The release that closed the menu is not the game's.
        pad->ClearAllButtons();
    }
    vantoPad::PadManager::m_maxConnectedPads = 1;

    // Two frames without the menu before the disc check may hold this thread.
    TRIL_Render();
    TRIL_Render();
    // With the menu disabled during the blocking check, a HOME press can only bring up the icon;
    // the earlier setting returns afterwards.
    m_prevEnabledState = m_enabled;
    m_enabled = false;
    ArbitraryDiscStatusCheckBlocking();
    m_enabled = m_prevEnabledState;
}

int WiiHomeMenuScreen::CalcOpenMenu()
{
    m_menu.HBMUpdateSound();
    for (int i = 0; i < kNumRemotes; ++i)
    {
        HBMKPadData& remote = m_ControllerData.wiiCon[i];
        vantoPad::Pad* pad = vantoPad::PadManager::GetPad(i);
        if (pad != nullptr && pad->IsConnected())
        {
            pad->GetPadData(&m_padStatus[i]);
            // The menu reads the status through this pointer, so the copy lives in a member and
            // not in a local of the loop.
            remote.kpad = &m_padStatus[i];
            remote.pos = {m_padStatus[i].pos.x, m_padStatus[i].pos.y};
            remote.use_devtype = host::kDeviceCore;
        }
        else
        {
            // Cleared again each frame, so a remote that drops out does not leave its last status
            // behind.
            remote.kpad = nullptr;
            remote.pos = {0.0f, 0.0f};
            remote.use_devtype = host::kDeviceNone;
        }
    }
    return m_menu.HBMCalc(&m_ControllerData);
}

void WiiHomeMenuScreen::Update(float, bool iconOnly)
{
    VMutexLock lock(&m_HMMutex);
    if (m_hidden || iconOnly)
    {
        // The delay starts to run only once the display time is used up. A step may carry either
        // value a little below zero, which is why the tests compare with zero by order and not for
        // equality.
        const float dt = GetPrevFrameTime();
        if (m_showHomeIconTime > 0.0f)
            m_showHomeIconTime -= dt;
        else if (m_showHomeIconExtraDelay > 0.0f)
            m_showHomeIconExtraDelay -= dt;
        return;
    }
    const int choice = CalcOpenMenu();
    // A negative value means nothing was chosen this frame. Zero or more closes the menu, and the
    // two buttons ask for a reset first.
    if (choice < 0)
        return;
    if (choice == HBM_SELECT_BTN1 || choice == HBM_SELECT_BTN2)
    {
        // The reset state has its own mutex, released before TRIL_Reset is called.
        vthread_mutex_lock(&g_resetMutex);
        g_ResetState = choice == HBM_SELECT_BTN1 ? TRIL_RESET_MENU : TRIL_RESET_RESTART;
        vthread_mutex_unlock(&g_resetMutex);
        TRIL_Reset(g_ResetState);
    }
    Hide();
    if (g_FE)
        g_FE->Resume();
}

void WiiHomeMenuScreen::Draw()
{
    VMutexLock lock(&m_HMMutex);
    if (!m_hidden)
    {
        DrawOpenMenu();
        return;
    }
    // The icon switch affects drawing alone; the countdown runs in Update whether or not the icon
    // may be shown.
    if (m_showHomeIconTime > 0.0f && m_enabledIcon)
        DrawHomeIcon(HomeIconAlpha(m_showHomeIconTime));
}

void WiiHomeMenuScreen::StartBlackOut()
{
    VMutexLock lock(&m_HMMutex);
    // The menu exists only between HBMCreate in Show and HBMDelete in Hide, and this flag marks
    // that span.
    if (!m_hidden)
        m_menu.HBMStartBlackOut();
}

void WiiHomeMenuScreen::DrawHomeIcon(float alpha)
{
    VMutexLock lock(&m_HMMutex);
    // The 4:3 view is the middle 1280 units of the 1707 wide one: (1707 - 1280) / 2 = 213.5 is
    // left out on each side. Y grows downwards in both.
    if (IsWide())
        PushOrthographicMatrix(0.0f, 1707.0f, 960.0f, 0.0f, 1.0f, -1.0f);
    else
        PushOrthographicMatrix(213.5f, 1493.5f, 960.0f, 0.0f, 1.0f, -1.0f);
    const int blend = vantoGetBlendmode();
    const uint32_t colour = vantoGlGetColor();
    vantoSetBlendmode(1);
    // Opacity goes into the lowest byte under full white: 0.5 gives 127. A value outside 0 to 1
    // would not fit that byte.
    vantoGlColor(0xFFFFFF00u | static_cast<uint32_t>(255.0f * alpha));
    vantoGlSetTexture(m_homeIcon);
    vantoGlDrawSpriteTL(m_homeIcon_x, m_homeIcon_y, 0.0f, m_homeIcon_w, m_homeIcon_h);
    vantoGlSetTexture(0);
    vantoGlColor(colour);
    vantoSetBlendmode(blend);
    PopProjectionMatrix();
}

void WiiHomeMenuScreen::DrawOpenMenu()
{
    const int format = static_cast<int>(vantoGlGetRenderMode()->tvFormat);
    VANTO_ASSERT_MSG(IsKnownTvFormat(format), "false && \"Unknown VI display mode\"");
    const WholeFrameViewport viewport;

    // The half height decides how large the menu looks, since a taller projection shrinks it. For
    // the NTSC height, wide gets 228 * 1.0526316, about 240, and 4:3 gets 239.
    const float halfWidth = IsWide() ? 416.0f : 304.0f;
    float halfHeight = 228.0f;
    if (UsesNtscHeight(format))
        halfHeight = IsWide() ? 228.0f * 1.0526316f : 239.0f;
    PushOrthographicMatrix(-halfWidth, halfWidth, -halfHeight, halfHeight, 0.0f, 500.0f);
    textfit::CoverScreen();
    m_menu.HBMDraw();
    PopProjectionMatrix();
}

void WiiHomeMenuScreen::SetEnable(bool enable)
{
    VMutexLock lock(&m_HMMutex);
    m_enabled = enable;
    // Ends the icon at once, but the extra delay still has to run out in Update before
    // DisplayingHomeIcon turns false.
    if (enable)
        m_showHomeIconTime = 0.0f;
}

void WiiHomeMenuScreen::SetEnableDisplayingHomeIcon(bool enable)
{
    VMutexLock lock(&m_HMMutex);
    m_enabledIcon = enable;
}

bool WiiHomeMenuScreen::IsEnabledDisplayingHomeIcon()
{
    VMutexLock lock(&m_HMMutex);
    return m_enabledIcon;
}

bool WiiHomeMenuScreen::IsEnabled()
{
    VMutexLock lock(&m_HMMutex);
    return m_enabled;
}

bool WiiHomeMenuScreen::IsHidden()
{
    VMutexLock lock(&m_HMMutex);
    return m_hidden;
}

bool WiiHomeMenuScreen::DisplayingHomeIcon()
{
    VMutexLock lock(&m_HMMutex);
    return m_showHomeIconExtraDelay > 0.0f;
}
}
