/*
 * Spawns the particle effects for harmony notes. One method places hints on the harmonies of a
 * page when a singer reaches it, the other places hits while the score keeper reports harmony
 * singing. Both turn pitch and time into a position through NoteToScreenCoords. The page last
 * handled is kept per singer in m_harmonyPage, so a page's hints are spawned once and not on every
 * update.
 */
#include "main/TrilFX/TrilFXManager.h"
#include "main/TrilFX/TrilFXNoteDust.h"
#include "main/game/data/DataStore.h"
#include "main/game/data/SongData.h"
#include "main/game/logic/NoteMapping.h"
#include "main/game/logic/Player.h"
#include "main/game/logic/ScoreKeeper.h"
#include "main/game/rendering/Caret.h"
#include "main/game/rendering/TrilloTwoRendererNew.h"

namespace
{
const char* const kHarmonyHint = "fx/game/harmonyhint.vfx";
const char* const kHarmonyHit = "fx/game/harmonytest.vfx";
} // namespace

void TrilloTwoRendererNew::UpdateHarmonyIndicators()
{
    if (IsHiddenGameMode())
        return;
    const MainGameData& game = g_pDataStore->maingame;
    for (unsigned int i = 0; i < game.m_activePlayers && i < kNumSingers; ++i)
    {
        const Player* singer = game.m_players[i];
        if (!singer || !singer->GetSongData())
            continue;
        const unsigned int page = singer->GetCurrentPage();
        // A page whose song components are not showing yet is left unrecorded, so its hints still
        // come on a later update.
        if (page == m_harmonyPage[i] || !ShouldRenderSongComponents(i))
            continue;
        // Leaving the opening page shows no hints: the first sung page is announced by its lead-in.
        if (m_harmonyPage[i] != 0)
        {
            for (const SongData::Note& harmony : singer->GetSongData()->m_pages[page].m_harmonies)
            {
                float x = 0.0f, y = 0.0f;
                // The hint sits at the middle of the note in time: one lasting from 10 to 12 is
                // placed at 11.
                NoteToScreenCoords(i, static_cast<float>(harmony.m_note),
                                   (harmony.m_startTime + harmony.m_endTime) * 0.5f, x, y);
                TRIL_TrilFXManager()->CreateParticleEffect(kHarmonyHint, vantoMath::vector3(x, y, 0.0f));
            }
        }
        // Recorded even when no hints were spawned, otherwise leaving the opening page would never
        // count as done.
        m_harmonyPage[i] = page;
    }
}

void TrilloTwoRendererNew::UpdateHiddenHarmonyParticles()
{
    const float now = g_pDataStore->video.m_videoTime;
    const MainGameData& game = g_pDataStore->maingame;
    for (unsigned int i = 0; i < game.m_activePlayers && i < kNumSingers; ++i)
    {
        const Player* singer = game.m_players[i];
        if (!singer || !singer->GetScoreKeeper() || !singer->GetScoreKeeper()->LastFrameWasHarmony())
            continue;
        const SongData::Note* harmony = singer->GetCurrentHarmonyData(now);
        if (!harmony || harmony->m_note <= SongData::kPageEndMarker)
            continue;
        float x = 0.0f, y = 0.0f;
        // The current time is used instead of the note's middle, so the effect moves along the
        // note as the song plays. Its depth is that of the singer's caret, or 0 if there is none.
        NoteToScreenCoords(i, static_cast<float>(harmony->m_note), now, x, y);
        const float z = i < m_caretCount ? m_carets[i].GetPos().GetZ() : 0.0f;
        TRIL_TrilFXManager()->CreateParticleEffect(kHarmonyHit, vantoMath::vector3(x, y, z));
        TrilFXNoteDustTemplate dust;
        dust.m_LifeTime = -1.0f;
        dust.spawnEffectAt(x, y, 0.0f, 0.0f);
    }
}
