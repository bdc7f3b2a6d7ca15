/*
 * Plays shuffled song videos under a watermark until a button release or a time limit sends the
 * player back to the title screen. OnEnter changes two pieces of shared front-end state, the frame
 * flag and the subtitle inset, and OnExit sets both again for the pages that follow, so the two
 * must stay paired. In between, UpdateActive runs one clock for the whole show and one for the
 * next video.
 */
#include "main/frontend/screens/intro/AttractMode.h"

#include "libs/vantoGlScene/Node.h"
#include "libs/vantoGlScene/World.h"
#include "libs/vantoPad/Pad.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/MainMenu.h"
#include "main/game/data/DataStore.h"

namespace Frontend
{
AttractMode::AttractMode(const std::string& name) : TrilloGenericMenuScreen(name, "scripts/attractmode.lua")
{
    SetScreenName(name);
    SetAnimeshTransitionTimes();
}

AttractMode::~AttractMode() = default;

// The show comes on at once and takes 0.4 to go off.
void AttractMode::SetAnimeshTransitionTimes()
{
    m_transitionOnTime = 0.0f;
    m_transitionOffTime = 0.4f;
}

void AttractMode::OnEnter()
{
    TrilloGenericMenuScreen::OnEnter();
    g_pDataStore->m_showFEFrame = false;
    m_menu.m_world = m_worldHelper.m_world;
    m_menu.OnEnter(true);
    // The videos fill the whole screen: the bands the other pages frame themselves with stay off here, and the
    // lyrics keep to the top of the picture, above the watermark.
    if (m_worldHelper.m_world != nullptr)
    {
        auto* bands = dynamic_cast<glScene::Node*>(glScene::WorldListFindComponent({m_worldHelper.m_world}, "frame"));
        if (bands != nullptr)
            bands->m_visible = false;
    }
    g_FE->m_background.SetSubtitleInset(BackgroundVideo::kSubtitleInsetFullPicture);
    m_localTime = 0.0f;
    // Past the delay, so the first update changes the video.
    m_shuffleTime = 1.0f + TS_SHUFFLE_DELAY;
    m_watermark.Init();
}

void AttractMode::UpdateActive(float elapsed)
{
    TrilloGenericMenuScreen::UpdateActive(elapsed);
    m_localTime += elapsed;
    if (m_localTime > TS_ATTRACT_MAX_LENGTH)
        TransitionTo("TitleScreen", true);
    m_shuffleTime += elapsed;
    // The clock restarts from zero and drops the overshoot, so changes come slightly more than 30
    // s apart: roughly at 0, 30 and 60 s.
    if (m_shuffleTime > TS_SHUFFLE_DELAY)
    {
        g_FE->PlaySound(ThemeSound(kSoundWipeTransIdleModeTrilloSkin));
        g_FE->SetBackgroundVideo("Shuffle");
        m_shuffleTime = 0.0f;
    }
}

void AttractMode::UpdateInput()
{
    vantoPad::Pad* pad = GetController();
    if (pad == nullptr)
        return;
    using P = vantoPad::Pad;
    if (pad->IsReleased(P::kGo) || pad->IsReleased(P::kBack) || pad->IsReleased(P::kStart))
    {
        g_FE->PlaySound(kSoundGoBack);
        TransitionTo("TitleScreen", true);
    }
}

void AttractMode::Draw()
{
    // This skips the generic menu screen's Draw and goes straight to the scene's. The watermark
    // comes last so that it lies on top.
    glScene_Screen::Draw();
    g_FE->SetAllCursorsHidden(true);
    m_watermark.Draw();
}

void AttractMode::OnExit()
{
    TrilloGenericMenuScreen::OnExit();
    g_pDataStore->m_showFEFrame = true;
    g_FE->m_background.SetSubtitleInset(BackgroundVideo::kSubtitleInsetBelowBand);
    m_watermark.Deinit();
}
}
