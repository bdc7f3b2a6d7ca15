#pragma once

#include "main/game/data/GameInitData.h"

class MultiMatchData;

namespace Data
{
class Song;
}

namespace Frontend
{
// The songs a party has picked so far on the song selection, and what each pick writes into the match list: one
// song per match, or in a one-microphone showdown one per turn of the whole party.
class SongPlaylist
{
public:
    static const int kMaxSelected = 10;

    // Empties the list and sizes it for the party set up in `matches`.
    void Start(const MultiMatchData& matches);

    // False when the list is already full; otherwise the song joins the list and its id goes into its matches.
    bool SaveSongChoice(Data::Song* song, MultiMatchData& matches);
    // Drops the latest pick; the matches keep its id until the next pick overwrites it.
    void RemoveLatest();

    bool IsComplete() const { return m_songNum >= static_cast<int>(m_numberOfSongsToPick); }
    int GetSongNum() const { return m_songNum; }
    unsigned int GetNumberToPick() const { return m_numberOfSongsToPick; }
    bool IsSingleSong() const { return m_singleSong; }
    Data::Song* GetPick(int index) const;
    // The index a pick lands on: the last entry when the list is full.
    int GetSafeSongNum() const { return m_songNum == kMaxSelected ? kMaxSelected - 1 : m_songNum; }

private:
    Data::Song* m_playlist[kMaxSelected] = {};
    int m_songNum = 0;
    unsigned int m_numberOfSongsToPick = 0;
    bool m_singleSong = false;
};

// Duets choose their parts before the song summary.
bool SingsInParts(GameInitData::GameMode mode);
}
