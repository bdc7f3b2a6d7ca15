/*
 * Keeps the songs a party has picked and copies each song's id into the match list. Start sizes
 * the list and must run before the first pick, since a list of size zero counts as complete and
 * refuses songs. A pick fills the entry at the running count and then raises it; removing lowers
 * the count and clears that entry.
 */
#include "main/frontend/screens/menus/SongSelect/SongPlaylist.h"

#include "base/vantoAssert.h"
#include "main/data/ContentPack.h"
#include "main/game/data/MultiMatchData.h"

namespace Frontend
{
void SongPlaylist::Start(const MultiMatchData& matches)
{
    const bool turns = matches.GetCurrentMatch()->m_gameMode == GameInitData::k1MicVersus;
    // In a one-microphone showdown one pick serves a turn of the whole party: 12 matches for 4
    // players need 3 picks. The player count is tested first to avoid a division by zero.
    m_numberOfSongsToPick =
        turns && matches.m_numPlayers > 0 ? matches.m_numMatches / matches.m_numPlayers : matches.m_numMatches;
    VANTO_ASSERT(m_numberOfSongsToPick <= static_cast<unsigned int>(kMaxSelected));
    m_singleSong = m_numberOfSongsToPick == 1;
    m_songNum = 0;
    for (Data::Song*& pick : m_playlist)
        pick = nullptr;
}

bool SongPlaylist::SaveSongChoice(Data::Song* song, MultiMatchData& matches)
{
    if (IsComplete() || song == nullptr)
        return false;
    const GameInitData& current = *matches.GetCurrentMatch();
    if (current.m_gameMode == GameInitData::k1MicVersus)
    {
        const unsigned int players = matches.m_numPlayers;
        for (unsigned int p = 0; p < players; ++p)
        {
            // The matches lie turn by turn: with 3 players, pick 1 fills matches 3, 4 and 5.
            const unsigned int index = m_songNum * players + p;
            VANTO_ASSERT_MSG(index < MultiMatchData::kMaxMatches, "index < MultiMatchData::MAX_MATCHES");
            if (index < MultiMatchData::kMaxMatches)
                matches.m_matches[index].m_songId = song->m_id;
        }
    }
    else
    {
        matches.m_matches[GetSafeSongNum()].m_songId = song->m_id;
    }
    m_playlist[GetSafeSongNum()] = song;
    ++m_songNum;
    return true;
}

void SongPlaylist::RemoveLatest()
{
    if (m_songNum == 0)
        return;
    --m_songNum;
    m_playlist[m_songNum] = nullptr;
}

Data::Song* SongPlaylist::GetPick(int index) const
{
    VANTO_ASSERT_MSG(index >= 0 && index < kMaxSelected, "SafeArray");
    return index >= 0 && index < kMaxSelected ? m_playlist[index] : nullptr;
}

bool SingsInParts(GameInitData::GameMode mode)
{
    return mode == GameInitData::kDuet || mode == GameInitData::kSingleMicDuet;
}
}
