/*
 * Gives a match record its starting values and partly resets it for another run. The constructor
 * sets every plain field, whereas Clear covers fewer.
 */
#include "main/game/data/GameInitData.h"

GameInitData::GameInitData()
    : m_numPlayers(0), m_songs(0), m_singlePlayerPlayList(0), m_gameMode(kSingle), m_endMatchAwardsChecked(false)
{
    for (unsigned int part = 0; part < kNumParts; ++part)
    {
        m_playerSong[part] = nullptr;
        m_difficultyLevel[part] = kMedium;
        m_catchupLevel[part] = kCatchupOff;
        m_playerNumber[part] = 0;
        m_predictions[part] = 0;
        m_tokensToWin[part] = 0;
    }
}

void GameInitData::Clear()
{
    m_numPlayers = 0;
    m_endMatchAwardsChecked = false;
    m_songId.clear();
    for (unsigned int part = 0; part < kNumParts; ++part)
    {
        // Drops the pointer without deleting, so the charts must have been freed by now or they
        // leak.
        m_playerSong[part] = nullptr;
        // Deliberately easier than a fresh record's kMedium: a cleared run starts on easy.
        m_difficultyLevel[part] = kEasy;
        m_catchupLevel[part] = kCatchupOff;
        m_songFilename[part].clear();
    }
}
