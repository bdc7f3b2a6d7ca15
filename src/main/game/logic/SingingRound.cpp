/*
 * Ties a chart's loading and each frame's judging together over one set of settings, which the
 * scoring reads by reference. A frame first calls UpdateGameTimer, which stores the clock, and
 * then ScorePlayer for a singer, which judges against that stored clock.
 */
#include "main/game/logic/SingingRound.h"

#include "main/game/data/DataStore.h"
#include "main/game/data/SongData.h"
#include "main/game/logic/Player.h"
#include "main/game/logic/ScoreKeeper.h"

SingingRound::SingingRound(SongProgressEvents& song) : m_settings(), m_scoring(m_settings), m_progress(song) {}

void SingingRound::LoadSettings(const std::string& path)
{
    m_settings.LoadSettings(path);
    m_settings.ApplyToPlayers();
}

bool SingingRound::LoadPlayer(Player* player, const std::string& chart, bool doubleMicrophoneDuet)
{
    player->m_scoreTotal = g_pDataStore->maingame.m_scoreTotal;
    if (!player->LoadSongData(chart, doubleMicrophoneDuet))
        return false;
    player->GetScoreKeeper()->InitBonusScore(player->GetSongData());
    // The chart must hold at least one page here, as its first page names who has the microphone.
    player->SetCurrentMicrophone(player->GetSongData()->m_pages.front().m_MicHolder);
    player->SetFirstFrame(true);
    return true;
}

void SingingRound::UpdateGameTimer(float timer)
{
    MainGameData& game = g_pDataStore->maingame;
    m_scoring.m_timer = timer;
    for (unsigned int i = 0; i < game.m_activePlayers; ++i)
        m_progress.DetermineCurrentPosition(game.m_players[i], timer);
}

void SingingRound::ScorePlayer(Player* player, float frameTime)
{
    player->Update();
    m_scoring.ScorePlayer(player, frameTime);
}
