#pragma once

struct PlayerStatsData;
class Player;

namespace SongData
{
class Song;
}

// Writes one singer's statistics straight into the shared song statistics.
class PlayerStats
{
public:
    PlayerStats(const Player* player, SongData::Song* song);

    void ClearStats();
    // A detected pitch this frame.
    void Update(float midiNote);
    // One scored frame; each time is the weight of that kind of note this frame.
    void Update(bool harmonyHit, float harmonyTime, bool melodyHit, float melodyTime, bool rapHit, float rapTime,
                bool spokenHit, float spokenTime, bool curveHit, float curveTime, float harmonyDistance,
                float melodyDistance, float runLength, int flairLevel);

    PlayerStatsData* m_stats;
};
