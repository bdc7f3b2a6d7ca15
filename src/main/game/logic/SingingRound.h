#pragma once

#include <string>

#include "main/game/GameSettings.h"
#include "main/game/logic/PageProgress.h"
#include "main/game/logic/SongScoring.h"

class Player;

// The judging part of a running song, shared by the song logic and the tools that score recordings:
// the tuning, each player's chart and score share, and once a frame the cursors, page turns and
// hand-overs at the song clock followed by each singer's pitch measurement and score.
class SingingRound
{
public:
    explicit SingingRound(SongProgressEvents& song);

    // Reads the judgement's tuning and gives it to the active players (a missing file keeps the built-in values).
    void LoadSettings(const std::string& path);
    // The player's chart with its score share and bonus pages; false when the chart could not be read.
    bool LoadPlayer(Player* player, const std::string& chart, bool doubleMicrophoneDuet);
    // The song clock has moved to `timer`: every active player's cursor, judgements, page turns and hand-over.
    void UpdateGameTimer(float timer);
    // One singer measures this frame's pitch and is scored over the previous frame's duration.
    void ScorePlayer(Player* player, float frameTime);

    GameSettings m_settings;
    SongScoring m_scoring;
    PageProgress m_progress;
};
