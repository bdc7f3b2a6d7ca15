#pragma once

#include <string>

namespace SongData
{
class Song;
}

// One match's set-up, filled by the mode, song and part selection screens.
class GameInitData
{
public:
    enum GameMode
    {
        kSingle = 0,
        kVersus = 1,
        k1MicVersus = 2,
        kSingleMicDuet = 3,
        kDuet = 4,
        kTeamPlay = 5,
        kSingle_OnYourOwn = 6,
        kVersus_OnYourOwn = 7,
        kFamily = 8,
        kAcademy = 9,
        kNumGameModes = 10,
    };

    enum DifficultyLevel
    {
        kEasy = 0,
        kMedium = 1,
        kHard = 2,
        kNumDifficultyLevels = 3,
    };

    enum CatchupLevel
    {
        kCatchupOff = 0,
        kCatchupMild = 1,
        kCatchupStrong = 2,
        kNumCatchupLevels = 3,
    };

    static constexpr unsigned int kNumParts = 2;

    GameInitData();

    // Leaves the mode, play list, player numbers and betting state alone; the charts are only
    // forgotten here, DataStore::DeleteAllocatedMem owns their deletion.
    void Clear();

    unsigned int m_numPlayers;
    unsigned int m_songs;
    unsigned int m_singlePlayerPlayList;
    SongData::Song* m_playerSong[kNumParts];
    std::string m_songId;
    std::string m_songFilename[kNumParts];
    DifficultyLevel m_difficultyLevel[kNumParts];
    CatchupLevel m_catchupLevel[kNumParts];
    GameMode m_gameMode;
    unsigned int m_playerNumber[kNumParts];
    unsigned int m_predictions[kNumParts];
    unsigned int m_tokensToWin[kNumParts];
    bool m_endMatchAwardsChecked;
};
