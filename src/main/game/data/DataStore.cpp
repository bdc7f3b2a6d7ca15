/*
 * Resets the shared game state at three depths: a whole new run, only the allocated charts and
 * players, or only the scoring of a run about to be replayed. Clear builds on DeleteAllocatedMem
 * and then empties the parts.
 */
#include "main/game/data/DataStore.h"

#include "main/game/data/SongData.h"
#include "main/game/logic/ManagePlayersMechanic.h"

DataStore* g_pDataStore = nullptr;

DataStore::DataStore()
    : m_hackyBugDelay(false), m_gameIsActive(false), m_showFEFrame(false), m_activeFrame(0), m_mainMenuActive(false)
{
    for (ScoreData& result : out.m_score)
    {
        result.SetTotal(0.0f);
    }
}

void DataStore::Clear()
{
    // Has to come first: maingame.Clear sets the player pointers to null without deleting the
    // players.
    DeleteAllocatedMem();
    video.Clear();
    maingame.Clear();
    out.Clear();
    matches.Clear();
    m_showFEFrame = false;
    m_activeFrame = 0;
    m_mainMenuActive = false;
}

void DataStore::DeleteAllocatedMem()
{
    for (GameInitData& match : matches.m_matches)
    {
        // Taken by reference so that the null lands in the match's own slot and a second call
        // finds nothing to delete.
        for (SongData::Song*& chart : match.m_playerSong)
        {
            delete chart;
            chart = nullptr;
        }
    }
    ManagePlayersMechanic().ClearPlayers();
}

void DataStore::ClearMatchScoringData()
{
    matches.m_currentMatchIdx = 0;
    // The second bound keeps a count larger than the array from running past its end.
    for (unsigned int i = 0; i < matches.m_numMatches && i < MultiMatchData::kMaxMatches; ++i)
    {
        GameInitData& match = matches.m_matches[i];
        for (unsigned int part = 0; part < GameInitData::kNumParts; ++part)
        {
            match.m_predictions[part] = 0;
            match.m_tokensToWin[part] = 0;
        }
    }
    for (unsigned int i = 0; i < matches.m_numPlayers && i < MultiMatchData::kMaxRunPlayers; ++i)
    {
        matches.m_cumulativeScores[i] = 0.0f;
    }
}
