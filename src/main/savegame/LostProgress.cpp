#include "main/savegame/LostProgress.h"

#include "main/savegame/BigEndian.h"
#include "main/savegame/HighScoreTable.h"
#include "main/savegame/SaveGameManager.h"
#include "main/savegame/SaveImageLayout.h"
#include "main/savegame/SongRoster.h"

#include <algorithm>
#include <cstring>

namespace saveimage
{
namespace
{
int DifferingBits(const unsigned char* a, const unsigned char* b, std::size_t size)
{
    int bits = 0;
    for (std::size_t i = 0; i < size; ++i)
        bits += __builtin_popcount(static_cast<unsigned int>(a[i] ^ b[i]));
    return bits;
}

// A song's places change by a whole score and name at least; one bit apart is the damage itself.
void TablesChanged(const unsigned char* newer, const unsigned char* earlier, std::size_t at, LostProgress& lost)
{
    for (unsigned int mode = 0; mode < NUM_HIGH_SCORE_MODES; ++mode)
    {
        for (unsigned int song = 0; song < HighScoreTable::kMaxNumSongs; ++song)
        {
            const std::size_t block = at + kHighScoreSongBytes * (HighScoreTable::kMaxNumSongs * mode + song);
            const int number = static_cast<int>(song);
            if (DifferingBits(newer + block, earlier + block, kHighScoreSongBytes) > 1 &&
                std::find(lost.tableSongs.begin(), lost.tableSongs.end(), number) == lost.tableSongs.end())
                lost.tableSongs.push_back(number);
        }
    }
}

void ProgressGained(const unsigned char* newer, const unsigned char* earlier, LostProgress& lost)
{
    std::vector<SongProgress> now, before;
    ReadSongRoster(newer, now);
    ReadSongRoster(earlier, before);
    for (const SongProgress& song : now)
    {
        unsigned char had = 0;
        for (const SongProgress& old : before)
            if (old.number == song.number)
                had = old.sung;
        if ((song.sung & ~had) != 0)
            lost.rosterSongs.push_back(song.number);
    }
}
} // namespace

LostProgress ProgressLost(const std::vector<uint8_t>& damagedFile, const unsigned char* earlierImage)
{
    LostProgress lost;
    // The damaged file as an image: what it lacks reads as zeros, what it has past an image is left out.
    std::vector<unsigned char> newer(SaveGameManager::kSaveGameSize, 0);
    if (!damagedFile.empty())
        std::memcpy(newer.data(), damagedFile.data(), std::min(damagedFile.size(), newer.size()));
    // The damage may lie anywhere, the zeros after the end marker too: the marker is looked for where the earlier
    // image has it.
    std::size_t markerAt = 0, awards = 0;
    if (!FindEndMarker(earlierImage, markerAt) || !AwardBytes(earlierImage, awards) ||
        ReadBigEndian32(newer.data() + markerAt) != SaveGameManager::kSafeGuardValue)
        return lost;
    lost.readable = true;
    TablesChanged(newer.data(), earlierImage, HighScoresOffset(awards), lost);
    ProgressGained(newer.data(), earlierImage, lost);
    return lost;
}
} // namespace saveimage
