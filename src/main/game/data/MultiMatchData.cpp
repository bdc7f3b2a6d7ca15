/*
 * Keeps the state of a run and hands out the match at m_currentMatchIdx. Clear empties all twenty
 * match slots, not just the m_numMatches in use.
 */
#include "main/game/data/MultiMatchData.h"

#include "base/vantoAssert.h"

MultiMatchData::MultiMatchData() : m_numPlayers(0), m_numMatches(0), m_currentMatchIdx(0), m_isTeamGame(false)
{
    for (float& score : m_cumulativeScores)
    {
        score = 0.0f;
    }
}

void MultiMatchData::Clear()
{
    m_numPlayers = 0;
    m_numMatches = 0;
    m_isTeamGame = false;
    for (float& score : m_cumulativeScores)
    {
        score = 0.0f;
    }
    for (GameInitData& match : m_matches)
    {
        match.Clear();
    }
}

GameInitData* MultiMatchData::GetCurrentMatch()
{
    // The index is a public field, so its range of 0 to 19 is checked on access.
    VANTO_ASSERT(m_currentMatchIdx < kMaxMatches);
    return &m_matches[m_currentMatchIdx];
}

const GameInitData* MultiMatchData::GetCurrentMatch() const
{
    VANTO_ASSERT(m_currentMatchIdx < kMaxMatches);
    return &m_matches[m_currentMatchIdx];
}
