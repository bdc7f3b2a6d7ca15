#pragma once

#include "main/game/data/GameDataOutput.h"
#include "main/game/data/MainGameData.h"
#include "main/game/data/MessageFlags.h"
#include "main/game/data/MultiMatchData.h"
#include "main/game/data/SongStatsData.h"
#include "main/game/data/VideoData.h"

// The one blackboard through which the front end, the song logic and the song view share the
// game's state. Created once at start-up and never freed; main thread only, apart from the
// game-data loading thread, which writes while the main thread just polls its flag.
class DataStore
{
public:
    DataStore();

    // Starts a new run. The video-start and song-running flags, the requests and the song
    // statistics belong to the song logic and the result screens and are left alone.
    void Clear();

    // Frees the charts of every match and the running song's players.
    void DeleteAllocatedMem();

    // Back to the first match with the run's bets and running totals at zero.
    void ClearMatchScoringData();

    bool m_hackyBugDelay; // the loaded video has not been started yet
    bool m_gameIsActive;
    bool m_showFEFrame;
    int m_activeFrame;
    bool m_mainMenuActive;
    VideoData video;
    MainGameData maingame;
    GameDataOutput out;
    MessageFlags msg;
    SongStatsData songStats;
    MultiMatchData matches;
};

extern DataStore* g_pDataStore;
