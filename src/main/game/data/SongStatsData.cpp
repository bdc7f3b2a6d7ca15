#include "main/game/data/SongStatsData.h"

void SongStatsData::Clear()
{
    *this = SongStatsData();
    for (PlayerStatsData& stats : m_playerStats)
    {
        stats.m_highestFlair = 1; // everybody starts on the first flair level
        stats.m_highScoreTablePos = PlayerStatsData::kNoHighScorePlace;
        stats.m_pageBonusCollected = 0;
    }
}
