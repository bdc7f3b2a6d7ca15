#include "main/frontend/screens/wii/WiiSafetyScreen.h"

#include "base/Edition.h"
#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "host/os/Console.h"
#include "libs/vantoPad/Pad.h"
#include "libs/vantoPad/PadManager.h"
#include "libs/vantoThreads/vthread.h"
#include "libs/vantogl/vantogl.h"
#include "main/app/StartupPictures.h"
#include "main/frontend/Frontend.h"
#include "main/gfx/Font/FontManager.h"
#include "main/io/DiskError.h"
#include "main/io/FileHelpers.h"
#include "main/io/LoadingScreen.h"
#include "main/memory/AssetMemory.h"
#include "main/savegame/MemCard.h"
#include "main/savegame/SaveGameManager.h"

#include <algorithm>

namespace
{
const unsigned int kLoadingThreadStackSize = 65536;
const int kLoadingThreadPriority = 16;
// The reset path moves a loading thread still at work down to this, so it cannot starve the reset.
const int kLoadingThreadResetPriority = 30;
// The loading thread draws the loading screen's first frames only after it has set the loading screen up.
const unsigned long long kLoadingScreenDelayMicros = 2000000;
const float kSafetyScreenSeconds = 19.5f;
// Once the disc has been ejected, a press still meant for the disc messages must not leave the picture.
const float kHoldAfterEjectSeconds = 1.0f;

vthread g_loadingThread = {nullptr};
// The picture loads once per run, even when the screen unloads it again.
bool g_safetyTextureLoaded = false;

void* LoadGame(void*)
{
    vantoPrintf("----Loading Screen\n");
    LoadingScreen::GetInstance()->Init();
    vantoPrintf("----Button font graphics\n");
    LoadButtonGraphics();
    Frontend::LoadContentPacks();
    Frontend::g_FE->m_skins.m_catalogue = Frontend::g_contentPack;
    Frontend::g_FE->m_background.m_catalogue = Frontend::g_contentPack;
    vantoPrintf("----Memory Card\n");
    SaveGameManager::Create(Frontend::g_contentPack);
    // Applying the saved settings reaches the front end from here on.
    SaveGameManager::GetInstance()->SetFrontendSettingsHooks(Frontend::g_FE);
    MemCard::Init();
    Frontend::g_FE->LoadScreenAssets(true);
    Frontend::g_FE->LoadSharedSkin();
    return nullptr;
}

void StartLoadingThread()
{
    // The save manager may be made only once: a second start (the safety screen entered after the boot) loads
    // nothing.
    if (g_loadingThread.handle != nullptr)
    {
        vantoPrintf("The boot load has run already\n");
        return;
    }
    vthread_attr attr = {};
    attr.priority = kLoadingThreadPriority;
    attr.stackSize = kLoadingThreadStackSize;
    vthread_create(&g_loadingThread, &attr, LoadGame, nullptr);
    vantoPad::PadManager::m_padUpdateEnable = true;
}

void FinishBootLoad()
{
    Frontend::WiiHomeMenuScreen* homeMenu = Frontend::g_FE->m_wiiHomeMenu;
    homeMenu->SetEnableDisplayingHomeIcon(true);
    homeMenu->SetEnable(true);
    OSSleepMicroseconds(kLoadingScreenDelayMicros);
    LoadingScreen* loading = LoadingScreen::GetInstance();
    loading->Enable();
    vthread_join(&g_loadingThread, nullptr);
    if (CurrentEdition().debugChecks)
        vantoPrintf("%d threads active after the boot load\n", OSCheckActiveThreads());
    if (loading->IsEnabled())
        loading->Disable();
}
}

namespace Frontend
{
void DoWiiAsyncLoad()
{
    PlaceAssetMemoryWaterMark();
    StartLoadingThread();
    FinishBootLoad();
}

void LowerLoadingThreadPriority()
{
    if (g_loadingThread.handle != nullptr && !vthread_is_terminated(&g_loadingThread))
        vthread_set_priority(&g_loadingThread, kLoadingThreadResetPriority);
}

std::string FirstBootScreen()
{
    // The language choice comes first where the program has one.
    if (CurrentEdition().languageSelectScreen && g_FE->m_screens.FindScreen("LanguageSelect") != nullptr)
        return "LanguageSelect";
    return "VantoModeLogo";
}

WiiSafetyScreen::WiiSafetyScreen(const std::string& name) : m_nextScreen(FirstBootScreen())
{
    SetScreenName(name);
    m_transitionOnTime = 0.0f;
    m_transitionOffTime = 0.5f;
}

WiiSafetyScreen::~WiiSafetyScreen() = default;

std::string WiiSafetyScreen::LangCodeToString(unsigned char code)
{
    const std::string name = SafetyPictureName(code);
    VANTO_ASSERT_MSG(!name.empty(), "!s.empty()");
    return name;
}

void WiiSafetyScreen::UpdateActive(float elapsed)
{
    m_ScreenDisplayForTime += elapsed;
    if (m_ScreenDisplayForTime > kSafetyScreenSeconds)
        TransitionTo(m_nextScreen, false);
    Screen::UpdateActive(elapsed);
}

void WiiSafetyScreen::UpdateInput()
{
    vantoPad::Pad* pad = g_FE->GetController(0);
    if (pad == nullptr || m_ScreenDisplayForTime <= m_minHoldTime)
        return;
    // HOME never leaves the picture.
    pad->SetButtonMask(vantoPad::Pad::kHome);
    if (pad->IsAnyButtonPressed())
        TransitionTo(m_nextScreen, false);
    pad->ClearButtonMask();
}

void WiiSafetyScreen::Draw()
{
    vantoGlColor(0xFFFFFFFF);
    vantoGlSetTexture(m_safetyScreen);
    vantoGlDrawSpriteTL(0.0f, 0.0f, 0.0f, 1707.0f, 960.0f);
    if (IsTransitioningOn() || IsTransitioningOff())
    {
        const unsigned int alpha = std::min(GetTransitionAlpha() + 25u, 255u);
        g_FE->m_screens.FadeBackBufferToColour(alpha, 255);
    }
    Screen::Draw();
}

void WiiSafetyScreen::OnEnter()
{
    Screen::OnEnter();
    m_ScreenDisplayForTime = 0.0f;
    PlaceAssetMemoryWaterMark();
    m_minHoldTime = HasDiskBeenEjected() ? kHoldAfterEjectSeconds : 0.0f;
}

void WiiSafetyScreen::OnActive()
{
    Screen::OnActive();
    StartLoadingThread();
}

void WiiSafetyScreen::OnDeactive() { Screen::OnDeactive(); }

void WiiSafetyScreen::OnExit()
{
    VANTO_ASSERT_MSG(g_FE->m_wiiHomeMenu, "g_FE->GetWiiHomeMenu()");
    FinishBootLoad();
    g_FE->EnablePadRemovedScreen(true);
    Screen::OnExit();
}

void WiiSafetyScreen::LoadAssets()
{
    if (g_safetyTextureLoaded)
        return;
    g_safetyTextureLoaded = true;
    const std::string langName = LangCodeToString(SCGetLanguage());
    VANTO_ASSERT_MSG(!langName.empty(), "!langName.empty()");
    m_safetyScreen = LoadTexture("safety/" + langName + ".tex");
}

void WiiSafetyScreen::UnloadAssets()
{
    DeleteTexture(m_safetyScreen);
    m_safetyScreen = 0;
}
}
