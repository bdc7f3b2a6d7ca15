#include "main/frontend/screens/intro/TitleScreen.h"

#include "base/Edition.h"
#include "libs/vantoPad/Pad.h"
#include "libs/vantogl/vantogl.h"
#include "main/TrilFX/TrilFXManager.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/MainMenu.h"
#include "main/game/data/DataStore.h"
#include "main/gfx/Font/Font.h"
#include "main/gfx/Font/TextFit.h"
#include "main/gfx/vgl_interface.h"
#include "main/savegame/SaveGameManager.h"
#include "main/savegame/SaveGamePropertyValues.h"
#include "main/utils/Language.h"
#include "main/video/VideoSystem.h"

#include <cstdio>

namespace Frontend
{
namespace
{
const unsigned int kDefaultFace = 0xE35E00DF; // "default"
const char kInMesh[] = "animesh/TitleScreen/in/TitleScreenIn.ams";
const char kLoopMesh[] = "animesh/TitleScreen/loop/TitleScreenLoop.ams";
const char kOutMesh[] = "animesh/TitleScreen/out/TitleScreenOut.ams";
const unsigned int kPressStartPrompt = 0x33b6b250;
const char kMicrophoneSetUp[] = "MicrophoneDelayStartup";

bool gTitleScreenSettled = false;

bool IsDebugProgram() { return CurrentEdition().debugChecks; }
// The NTSC release keeps no cheat flag in its game state.
bool HasCheatFlag() { return CurrentEdition().debugChecks || CurrentEdition().tvFamily != TvFamily::kNtsc; }

void ApplySavedScreenSize()
{
    SaveGameManager* save = SaveGameManager::m_pInstance;
    auto* size =
        save ? dynamic_cast<SaveGamePropertyInt*>(save->GetProperty(SaveGameManager::kScreenSizeEnum)) : nullptr;
    // The property holds 1 to 5; there is no size table before the renderer is set up.
    if (size != nullptr && !gScreenSizes.empty())
        SetScreenSizeGL(size->m_value - 1);
}
}

bool TitleScreenSettled() { return gTitleScreenSettled; }

void StopTitleScreenMeshes()
{
    if (TrilFXManager* fx = TRIL_TrilFXManager())
    {
        fx->StopAnimesh(kLoopMesh);
        fx->StopAnimesh(kInMesh);
    }
}

TitleScreen::TitleScreen(const std::string& name) : glScene_Screen(name, "scripts/title.lua")
{
    m_menuMode = false;
    SetScreenName(name);
    SetAnimeshName(kInLeft, kInMesh);
    SetAnimeshName(kInRight, kInMesh);
    SetAnimeshName(kOutRight, kOutMesh);
    SetAnimeshName(kOutLeft, kOutMesh);
    SetAnimeshName(kLayout, kLoopMesh);
}

TitleScreen::~TitleScreen() = default;

void TitleScreen::ShowMenu()
{
    m_menuMode = true;
    g_pDataStore->m_showFEFrame = true;
    g_pDataStore->m_mainMenuActive = true;
    g_FE->EnablePadRemovedScreen(true);
}

void TitleScreen::HideMenu()
{
    m_menuMode = false;
    g_pDataStore->m_showFEFrame = false;
    g_pDataStore->m_mainMenuActive = false;
    g_FE->EnablePadRemovedScreen(false);
}

void TitleScreen::OnEnter()
{
    glScene_Screen::OnEnter();
    gTitleScreenSettled = false;
    DataStore& store = *g_pDataStore;
    store.maingame.m_attractModeTimer = 0.0f;
    ApplySavedScreenSize();

    store.m_showFEFrame = m_menuMode;
    store.m_activeFrame = MainMenu::FRAME_TYPE_MAINMENU;
    store.m_mainMenuActive = m_menuMode;
    g_FE->SetAllCursorsHidden(!m_menuMode);

    g_FE->SetBackgroundVideo("TrilloTV");
    g_FE->SetDrawBackground(true);
    vantoGlColor(0xFFFFFFFF);
    g_FE->EnablePadRemovedScreen(m_menuMode);
    if (HasCheatFlag())
        store.maingame.m_cheatModeOn = false;

    g_FE->PlaySound(kSoundLogoSwipeAppear);
    m_logoShowing = true;
}

void TitleScreen::OnActive()
{
    glScene_Screen::OnActive();
    gTitleScreenSettled = true;
    StopAnimesh(kInMesh);
    // The loop mesh is laid out from the bottom-left corner of the virtual screen.
    if (TrilFXManager* fx = TRIL_TrilFXManager())
        fx->PlayAnimesh(kLoopMesh, vantoMath::vector3(0.0f, 960.0f, 0.0f), ANIMESH_MODE_LOOP);
}

void TitleScreen::UpdateActive(float elapsed)
{
    Screen::UpdateActive(elapsed);
    float& idle = g_pDataStore->maingame.m_attractModeTimer;
    idle += elapsed;
    // Idle means no input at all: a held button, or a mouse moving over the menu, is a player who is there.
    vantoPad::Pad* pad = GetController();
    if (pad != nullptr && (pad->IsAnyButtonPressed() || pad->HasPointerMoved()))
        idle = 0.0f;
}

void TitleScreen::UpdateInput()
{
    vantoPad::Pad* pad = GetController();
    if (pad == nullptr)
        return;
    using P = vantoPad::Pad;
    if (!m_menuMode && pad->IsReleased(P::kGo))
    {
        g_pDataStore->maingame.m_attractModeTimer = 0.0f;
        pad->ClearPressedFlag(P::kGo);
        // Without the microphone set-up screen the first run opens the menu like any later one.
        if (FEData().m_isFirstTimeInGame && g_FE->m_screens.FindScreen(kMicrophoneSetUp) != nullptr)
        {
            g_pDataStore->m_showFEFrame = true;
            TransitionTo(kMicrophoneSetUp, false);
        }
        else
        {
            ShowMenu();
        }
        g_FE->SetAllCursorsHidden(false);
    }
    else if (m_menuMode && pad->IsReleased(P::kBack))
    {
        g_pDataStore->maingame.m_attractModeTimer = 0.0f;
        HideMenu();
        g_FE->SetAllCursorsHidden(true);
    }
    if (IsDebugProgram() && !m_menuMode && pad->IsReleased(P::kTwo) && g_videoSystem)
    {
        if (g_videoSystem->IsMuted())
            g_videoSystem->UnMute();
        else
            g_videoSystem->Mute();
    }
}

void TitleScreen::Draw()
{
    glScene_Screen::Draw();
    if (m_menuMode)
        return;
    if (gTitleScreenSettled && m_logoShowing)
    {
        char text[256];
        std::snprintf(text, sizeof(text), "%s", Language::GetString(static_cast<int>(kPressStartPrompt)));
        CFont prompt(kDefaultFace, 36);
        prompt.m_colour = 0xFFFFFFFF;
        Print(prompt, kPrintCentreX, 450, 760, 800, 100, text);
    }
    if (IsDebugProgram())
    {
        DrawDeveloperHelp();
    }
}

// The developer's keys at the top right, on a dark plate of their own so they read over the title's plate, in a
// size whose longer line ends inside the columns a 4:3 set shows on either shape.
void TitleScreen::DrawDeveloperHelp()
{
    static const char* const kLines[] = {"1 = Draw Safe Zone", "2 = Turn off/on Video Audio"};
    const int kLeft = 1040;
    const int kTops[] = {220, 255};
    const int kNarrowRight = 1493; // 853.5 + 1280 / 2
    const int kMargin = 8;
    const textfit::DeveloperTexts developer;
    CFont help(kDefaultFace, 22);
    help.m_colour = 0xFFFFFFFF;

    const uint32_t oldColour = vantoGlGetColor();
    vantoGlSetTexture(0);
    vantoGlColor(0x000000B0);
    vantoGlDrawQuadTL(static_cast<float>(kLeft - kMargin), static_cast<float>(kTops[0] - kMargin), 0.0f,
                      static_cast<float>(kNarrowRight - kLeft + kMargin),
                      static_cast<float>(kTops[1] - kTops[0] + help.m_size + 2 * kMargin));
    vantoGlColor(oldColour);
    for (int line = 0; line < 2; ++line)
        Print(help, 0, kLeft, kTops[line], 800, 100, kLines[line]);
}

void TitleScreen::OnDeactive()
{
    glScene_Screen::OnDeactive();
    StopAnimesh(kLoopMesh);
    if (m_logoShowing)
    {
        g_FE->PlaySound(kSoundLogoSwipeDisappear);
        m_logoShowing = false;
    }
}

void TitleScreen::OnExit()
{
    if (FEData().m_NextScreen == "AttractMode")
    {
        g_pDataStore->maingame.m_attractModeTimer = 0.0f;
        HideMenu();
        g_FE->SetAllCursorsHidden(true);
    }
    glScene_Screen::OnExit();
    // Screens that go back to the last menu find the title when it was the way in.
    g_FE->m_lastMenuScreen = this;
    gTitleScreenSettled = false;
}
}
