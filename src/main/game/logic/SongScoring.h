#pragma once

#include "main/game/GameSettings.h"

class Player;

namespace SongData
{
struct Note;
}

// The song logic's judgement of each singer, once a frame: the sung pitch against the note under
// the song clock, the tolerance rule with its streak widening, and the hit statistics.
class SongScoring
{
public:
    static constexpr unsigned int kMaxPlayers = 2;
    static constexpr int kMaxHitStreak = 15;
    static constexpr int kPerfectStartFrames = 10;

    explicit SongScoring(const GameSettings& settings);

    // Scores the player at the song clock `m_timer` over the previous frame's duration.
    void ScorePlayer(Player* player);
    void ScorePlayer(Player* player, float frameTime);
    // The same with the pitch the player is taken to sing this frame (0 = nothing usable).
    void ScoreSungPitch(Player* player, float sung, float frameTime);
    // 1.0 when a frame at distance d (semitones) scores, else 0.0; keeps the player's streak.
    float CalculateMultiplier(Player* player, float distance, bool isCurve);

    float m_timer;                   // the song clock of this frame (the video time)
    float m_noteLength[kMaxPlayers]; // the current unbroken run of hit frames, seconds
    const SongData::Note* m_lastMelodyNote;
    const SongData::Note* m_lastHarmonyNote;
    int m_noteFramesHit[kMaxPlayers + 1];

private:
    const GameSettings& m_settings;
};
