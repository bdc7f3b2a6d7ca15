#include "main/io/LoadingScreen.h"

#include "base/Edition.h"
#include "base/vantoAssert.h"
#include "libs/vantoThreads/vtimer.h"
#include "libs/vantogl/vantogl.h"
#include "main/app/DisplayLists.h"
#include "main/app/Reset.h"
#include "main/app/Trillo.h"
#include "main/frontend/Frontend.h"
#include "main/gfx/textures/TextureManager.h"
#include "main/io/FileHelpers.h"
#include "main/io/HomeMenuSwitches.h"

#include <cstdio>

namespace
{
const char kMainTexture[] = "frontend/common/textures/LDSVicon/LoadIcon.tex";
const char kBackgroundTexture[] = "frontend/common/textures/LDSVicon/Loadback.tex";
const char kSpinnerTexture[] = "frontend/common/textures/LDSVicon/LDSV%d.tex";

// Loading frames come at most this often (the NTSC release program: at most 30 a second).
const float kMinFrameTime = 1.0f / 45.0f;
const float kMinFrameTimeNtscRelease = 1.0f / 30.0f;

// The part of the background texture that holds the picture.
const float kBackgroundU = 0.623046875f;
const float kBackgroundV = 0.93359375f;

bool g_padRemovedScreenEnabled = false;
bool g_micRemovedScreenEnabled = false;

bool IsNtscRelease() { return CurrentEdition().laterCodeState; }

Frontend::WiiHomeMenuScreen* HomeMenuScreen() { return Frontend::g_FE ? Frontend::g_FE->m_wiiHomeMenu : nullptr; }

Frontend::PadRemovedScreen* PadRemoved() { return Frontend::g_FE ? Frontend::g_FE->m_padRemoved : nullptr; }
}

LoadingScreen* LoadingScreen::GetInstance()
{
    static LoadingScreen s_instance;
    return &s_instance;
}

LoadingScreen::~LoadingScreen() { Done(); }

void LoadingScreen::Init()
{
    if (!m_Allowed)
        return;
    m_BackgroundTex = LoadTexture(kBackgroundTexture);
    m_MainTex = LoadTexture(kMainTexture);
    for (int i = 0; i < kNumSpinnerFrames; ++i)
    {
        char name[96];
        snprintf(name, sizeof(name), kSpinnerTexture, i + 1);
        m_Tex[i] = LoadTexture(name);
    }
    m_CurrTex = 0;
    // The boot loading thread calls Init again while file opens on other threads may be drawing into the list.
    if (!m_DisplayList)
        m_DisplayList = new uint8_t[kDisplayListSize];
    m_Initialized = true;
}

void LoadingScreen::Done()
{
    if (!m_Initialized)
        return;
    m_Initialized = false;
    m_Enabled = false;
    // At program exit the texture manager may already be gone.
    if (TRIL_TextureManager())
    {
        for (int i = 0; i < kNumSpinnerFrames; ++i)
            DeleteTexture(m_Tex[i]);
        DeleteTexture(m_MainTex);
        DeleteTexture(m_BackgroundTex);
    }
    delete[] m_DisplayList;
    m_DisplayList = nullptr;
}

void LoadingScreen::Enable()
{
    if (!m_Allowed)
        return;
    VANTO_ASSERT_MSG(m_Initialized && !m_Enabled, "m_Initialized && !m_Enabled");
    // A release program carries on past the check: a second enable must not count the HOME switch twice, or the
    // single disable would leave the HOME menu off for good.
    if (m_Enabled)
        return;
    NestedEnableHomeMenu(false);
    m_Enabled = true;
    if (Frontend::PadRemovedScreen* padRemoved = PadRemoved())
    {
        if (padRemoved->m_enabledPadCheck)
        {
            g_padRemovedScreenEnabled = true;
            Frontend::g_FE->EnablePadRemovedScreen(false);
        }
        if (padRemoved->m_enabledMicCheck)
        {
            g_micRemovedScreenEnabled = true;
            Frontend::g_FE->EnableMicRemovedScreen(false);
        }
    }
}

void LoadingScreen::Disable()
{
    m_Enabled = false;
    if (PadRemoved())
    {
        if (g_padRemovedScreenEnabled)
            Frontend::g_FE->EnablePadRemovedScreen(true);
        if (g_micRemovedScreenEnabled)
            Frontend::g_FE->EnableMicRemovedScreen(true);
        g_padRemovedScreenEnabled = false;
        g_micRemovedScreenEnabled = false;
    }
    NestedEnableHomeMenu(true);
}

void LoadingScreen::Render()
{
    static float s_lastFrameTime = 0.0f;
    static float s_angle = 0.0f;
    if (!m_Enabled)
        return;

    VMutexLock renderLock(&g_renderMutex);
    TRIL_Reset(g_ResetState.load());
    UpdateTimer();

    Frontend::WiiHomeMenuScreen* homeMenu = HomeMenuScreen();
    const bool ntscRelease = IsNtscRelease();
    // The NTSC release paces its loading frames by the wall clock, the others by the frame timer.
    const float now = ntscRelease ? GetCurrentTime() : GetAccumulatedFrameTime();
    const float elapsed = now - s_lastFrameTime;
    if (ntscRelease)
    {
        // A wrap of the clock makes the time go back: draw at once and measure from there.
        if (elapsed > 0.0f && elapsed < kMinFrameTimeNtscRelease)
            return;
    }
    else if (elapsed < kMinFrameTime && !(homeMenu && homeMenu->DisplayingHomeIcon()))
    {
        return;
    }
    s_lastFrameTime = now;
    const uint32_t vsync = vantoGlDisplayGetVSyncCount();

    vantoGlStart(m_DisplayList, kDisplayListSize);
    vantoGlClear(3);
    const int blendMode = vantoGetBlendmode();
    vantoSetBlendmode(1);
    const int matrixMode = vantoGlGetMatrixMode();
    vantoGlMatrixMode(3);
    vantoGlColor(0xFFFFFFFF);
    vantoGlPushMatrix();
    vantoGlTranslate(0.0f, 0.0f, 0.0f);
    // Draws use the matrices as last rebuilt; without the rebuild the spinner and icon would sit in the corner.
    vantoGlUpdateMatrix();
    vantoGlSetTexture(m_BackgroundTex);
    RenderLoadingScreenStatic();
    vantoGlPopMatrix();

    vantoGlPushMatrix();
    vantoGlLoadIdentity();
    vantoGlTranslate(853.5f, 480.0f, 0.0f);
    s_angle += 15.0f;
    if (s_angle >= 360.0f)
        s_angle -= 360.0f;
    vantoGlRotateZ(s_angle);
    vantoGlUpdateMatrix();
    vantoGlSetTexture(m_Tex[m_CurrTex]);
    vantoGlDrawSpriteC(0.0f, 0.0f, 0.0f, 256.0f, 256.0f);
    vantoGlPopMatrix();

    vantoGlPushMatrix();
    vantoGlTranslate(853.5f, 480.0f, 0.0f);
    vantoGlUpdateMatrix();
    vantoGlSetTexture(m_MainTex);
    vantoGlDrawSpriteC(0.0f, 0.0f, 0.0f, 256.0f, 256.0f);
    vantoGlPopMatrix();
    vantoGlMatrixMode(matrixMode);

    if (!ntscRelease && homeMenu)
        homeMenu->Draw();
    vantoSetBlendmode(blendMode);

    const uint32_t size = vantoGlEnd();
    if (!ntscRelease)
        VANTO_ASSERT_MSG(size < kDisplayListSize, "size < DListSize");
    vantoGlSync();
    vantoGlDisplayWaitVSync();
    vantoGlDisplaySwapBuffers();
    vantoGlCallList(m_DisplayList, size);
    SwapDisplayList();

    if (vsync & 1)
        m_CurrTex = (m_CurrTex + 1) % kNumSpinnerFrames;
}

// Four mirrored copies of the background's picture fill the screen.
void LoadingScreen::RenderLoadingScreenStatic()
{
    vantoGlDrawSpriteTLUV(0.0f, 0.0f, 0.0f, 854.0f, 480.0f, 0.0f, 0.0f, kBackgroundU, kBackgroundV);
    vantoGlDrawSpriteTLUV(854.0f, 0.0f, 0.0f, 854.0f, 480.0f, kBackgroundU, 0.0f, 0.0f, kBackgroundV);
    vantoGlDrawSpriteTLUV(0.0f, 480.0f, 0.0f, 854.0f, 480.0f, 0.0f, kBackgroundV, kBackgroundU, 0.0f);
    vantoGlDrawSpriteTLUV(854.0f, 480.0f, 0.0f, 854.0f, 480.0f, kBackgroundU, kBackgroundV, 0.0f, 0.0f);
}
