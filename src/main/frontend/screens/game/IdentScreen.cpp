/*
 * Plays the animated scene of the current match's mode once and then moves to m_nextScreen.
 * OnEnter sets the song's video as background, OnActive fetches and starts the scene, and
 * UpdateActive leaves when it ends, when it cannot be loaded or when the player skips it.
 * OnDeactive stops the scene and forgets it, so each visit looks it up again.
 */
#include "main/frontend/screens/game/IdentScreen.h"

#include "libs/vantoPad/Pad.h"
#include "main/TrilFX/TrilFXManager.h"
#include "main/data/ContentPack.h"
#include "main/frontend/Frontend.h"
#include "main/game/data/DataStore.h"

namespace Frontend
{
IdentScreen::IdentScreen(const std::string& name) : glScene_Screen(name) { SetScreenName(name); }

const char* IdentScreen::AnimeshFor(GameInitData::GameMode mode)
{
    switch (mode)
    {
    case GameInitData::kVersus:
    case GameInitData::k1MicVersus:
        return "animesh/GameModeTransitions/Diva/Diva_02/Diva_02.ams";
    case GameInitData::kSingleMicDuet:
        return "animesh/GameModeTransitions/Duet/Duet_01/Duet_01.ams";
    case GameInitData::kDuet:
        return "animesh/GameModeTransitions/Duet/Duet_02/Duet_02.ams";
    case GameInitData::kTeamPlay:
        return "animesh/GameModeTransitions/Team/Team_02/Team_02.ams";
    case GameInitData::kSingle_OnYourOwn:
    case GameInitData::kVersus_OnYourOwn:
        return "animesh/GameModeTransitions/YOYO/YOYO_02/YOYO_02.ams";
    case GameInitData::kFamily:
        return "animesh/GameModeTransitions/Family/Family.ams";
    // Modes without a scene of their own share the solo one, so this never returns null.
    default:
        return "animesh/GameModeTransitions/Solo/Solo_02/Solo_02.ams";
    }
}

void IdentScreen::OnEnter()
{
    glScene_Screen::OnEnter();
    // A missing content pack, an unknown song or one without video data leaves the background as
    // it was.
    Data::Song* song =
        g_contentPack ? g_contentPack->GetSong(g_pDataStore->matches.GetCurrentMatch()->m_songId) : nullptr;
    if (song && song->m_av)
        g_FE->SetBackgroundVideo(song->m_av->m_video_filename.c_str());
}

void IdentScreen::SetAnimesh()
{
    TrilFXManager* fx = TRIL_TrilFXManager();
    const char* name = AnimeshFor(g_pDataStore->matches.GetCurrentMatch()->m_gameMode);
    m_Animesh = fx ? fx->GetAnimesh(name) : nullptr;
    // A damaged disc leaves nothing to watch and no sign to press on: the interlude is over.
    m_sceneLost = m_Animesh == nullptr && fx != nullptr && fx->CannotLoadAnimesh(name);
}

void IdentScreen::OnActive()
{
    glScene_Screen::OnActive();
    SetAnimesh();
    // The manager needs no check here, because SetAnimesh can find a scene only through it.
    if (m_Animesh)
        TRIL_TrilFXManager()->PlayAnimesh(m_Animesh, vantoMath::vector3(0.0f, 960.0f, 0.0f), ANIMESH_MODE_PLAYANDEND);
    g_FE->PlaySound(ThemeSound(kSoundTransitionSongSelToGameDiffTrilloSkin));
}

void IdentScreen::UpdateActive(float dt)
{
    Screen::UpdateActive(dt);
    TrilFXManager* fx = TRIL_TrilFXManager();
    // A null scene alone does not count as over; without a confirmed loading failure, only the
    // skip button ends the page.
    const bool animationOver =
        m_sceneLost || (m_Animesh != nullptr && fx != nullptr && !fx->IsAnimeshPlaying(m_Animesh));
    vantoPad::Pad* pad = g_FE->GetController(0);
    const bool skipped = pad != nullptr && pad->IsPressed(vantoPad::Pad::kGo);
    if (animationOver || skipped)
        TransitionTo(m_nextScreen, true);
}

void IdentScreen::OnDeactive()
{
    glScene_Screen::OnDeactive();
    g_FE->StopAllSoundEvents();
    if (m_Animesh)
    {
        if (TrilFXManager* fx = TRIL_TrilFXManager())
            fx->StopAnimesh(m_Animesh);
    }
    // Both results are reset so that the next match cannot inherit this mode's scene or its
    // failure.
    m_Animesh = nullptr;
    m_sceneLost = false;
}
}
