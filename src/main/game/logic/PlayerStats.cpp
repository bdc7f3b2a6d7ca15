/*
 * Accumulates one singer's results directly in the shared song statistics, so no copy step is
 * needed at the end. Construction wipes the singer's record; after that, one update widens the
 * pitch range and the other sorts each scored frame's time into hit and missed totals.
 */
#include "main/game/logic/PlayerStats.h"

#include <algorithm>

#include "main/game/data/DataStore.h"
#include "main/game/logic/Player.h"
#include "main/game/logic/ScoreKeeper.h"

// Reads the player's score keeper, which must therefore exist already.
PlayerStats::PlayerStats(const Player* player, SongData::Song*)
    : m_stats(&g_pDataStore->songStats.m_playerStats[player->GetPlayerNumber()])
{
    // Must come first: it resets the whole record and would wipe the two values set below.
    ClearStats();
    m_stats->m_maxFlair = player->GetScoreKeeper()->GetMaxFlairLevel();
    m_stats->m_pageBonusCollected = player->GetScoreKeeper()->CountBonusesCollected();
}

void PlayerStats::ClearStats()
{
    if (m_stats)
        *m_stats = PlayerStatsData();
}

void PlayerStats::Update(float midiNote)
{
    // A stored 0 counts as nothing recorded yet, so a first pitch of 60 sets both ends and a later
    // 57 moves only the lowest.
    if (m_stats->m_highestNote == 0.0f || midiNote > m_stats->m_highestNote)
        m_stats->m_highestNote = midiNote;
    if (m_stats->m_lowestNote == 0.0f || (midiNote > 0.0f && midiNote < m_stats->m_lowestNote))
        m_stats->m_lowestNote = midiNote;
}

void PlayerStats::Update(bool harmonyHit, float harmonyTime, bool melodyHit, float melodyTime, bool rapHit,
                         float rapTime, bool spokenHit, float spokenTime, bool curveHit, float curveTime, float, float,
                         float runLength, int flairLevel)
{
    // Harmony and curve time stay out of the overall hitting and missing totals, which rap, spoken
    // and melody time feed.
    PlayerStatsData& s = *m_stats;
    (harmonyHit ? s.m_harmoniesHitTime : s.m_harmoniesMissedTime) += harmonyTime;
    if (rapHit)
    {
        s.m_rapHitTime += rapTime;
        s.m_hittingNotetime += rapTime;
    }
    else
    {
        s.m_rapMissedTime += rapTime;
        s.m_missingNoteTime += rapTime;
    }
    if (spokenHit)
    {
        s.m_spokenWordsHitTime += spokenTime;
        s.m_hittingNotetime += spokenTime;
    }
    else
    {
        s.m_spokenWordsMissedTime += spokenTime;
        s.m_missingNoteTime += spokenTime;
    }
    if (melodyHit)
    {
        s.m_hittingNotetime += melodyTime;
        s.m_melodiesHitTime += melodyTime;
    }
    else
    {
        s.m_missingNoteTime += melodyTime;
        s.m_melodiesMissedTime += melodyTime;
    }
    (curveHit ? s.m_curveHitTime : s.m_curveMissedTime) += curveTime;
    s.m_longestNote = std::max(s.m_longestNote, runLength);
    s.m_highestFlair = std::max(s.m_highestFlair, flairLevel);
}
