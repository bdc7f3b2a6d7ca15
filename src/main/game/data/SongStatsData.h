#pragma once

// One player's statistics of the last song; times are the players' weighted seconds.
struct PlayerStatsData
{
    static constexpr int kNoHighScorePlace = 6;

    int m_maxFlair = 0;
    int m_highestFlair = 0;
    float m_melodiesHitTime = 0.0f;
    float m_melodiesMissedTime = 0.0f;
    float m_harmoniesHitTime = 0.0f;
    float m_harmoniesMissedTime = 0.0f;
    float m_spokenWordsHitTime = 0.0f;
    float m_spokenWordsMissedTime = 0.0f;
    float m_rapHitTime = 0.0f;
    float m_rapMissedTime = 0.0f;
    float m_curveHitTime = 0.0f;
    float m_curveMissedTime = 0.0f;
    float m_hittingNotetime = 0.0f;
    float m_missingNoteTime = 0.0f;
    float m_longestNote = 0.0f;
    float m_highestNote = 0.0f;
    float m_lowestNote = 0.0f;
    int m_highScoreTablePos = 0;
    bool m_harmonyBonusRecieved = false;
    bool m_accuracyBonusRecieved = false;
    int m_pageBonusCollected = 0;
    int m_numOkBonusesRecieved = 0;
    int m_numGoodBonusesRecieved = 0;
    int m_numGreatBonusesRecieved = 0;
    int m_numAwesomeBonusesRecieved = 0;
};

// Statistics of the last song for the result screens. Cleared when a song starts, not with the run.
class SongStatsData
{
public:
    static constexpr unsigned int kNumPlayers = 2;

    void Clear();

    PlayerStatsData m_playerStats[kNumPlayers];
    int m_grade = 0;
    bool m_lessonPassed = false;
    bool m_effectApplied = false;
};
