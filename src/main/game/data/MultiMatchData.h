#pragma once

#include "main/game/data/GameInitData.h"

// A run of matches, one song each, with the running totals of everybody taking part.
class MultiMatchData
{
public:
    static constexpr unsigned int kMaxMatches = 20;
    static constexpr unsigned int kMaxRunPlayers = 8;

    MultiMatchData();

    // The current match index survives on purpose: the song screens still read it after a clear.
    void Clear();

    GameInitData* GetCurrentMatch();
    const GameInitData* GetCurrentMatch() const;

    unsigned int m_numPlayers;
    unsigned int m_numMatches;
    unsigned int m_currentMatchIdx;
    GameInitData m_matches[kMaxMatches];
    bool m_isTeamGame;
    float m_cumulativeScores[kMaxRunPlayers];
};
