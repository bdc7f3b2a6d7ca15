#include "main/savegame/SongRoster.h"

#include "main/savegame/BigEndian.h"
#include "main/savegame/SaveGameManager.h"
#include "main/savegame/SaveImageLayout.h"

namespace saveimage
{
namespace
{
// "SROS": the last four bytes of an image that carries a roster; the four before them hold its song count.
const unsigned int kRosterTag = 0x53524F53;
const std::size_t kTrailerSize = 8;
const std::size_t kEntrySize = 5;
// Version, the smallest award database, the properties after it and the end marker: no roster reaches into them.
const std::size_t kSmallestProperties = 4 + 4 + kBytesAfterAwards + 4;

bool RosterSize(const unsigned char* image, std::size_t& songs)
{
    const unsigned char* trailer = image + SaveGameManager::kSaveGameSize - kTrailerSize;
    if (ReadBigEndian32(trailer + 4) != kRosterTag)
    {
        return false;
    }
    songs = ReadBigEndian32(trailer);
    const std::size_t room = SaveGameManager::kSaveGameSize - kSmallestProperties - kTrailerSize;
    return songs <= room / kEntrySize;
}
} // namespace

std::size_t RosterStart(const unsigned char* image)
{
    std::size_t songs = 0;
    if (!RosterSize(image, songs))
    {
        return SaveGameManager::kSaveGameSize;
    }
    return SaveGameManager::kSaveGameSize - kTrailerSize - kEntrySize * songs;
}

bool WriteSongRoster(unsigned char* image, std::size_t used, const std::vector<SongProgress>& roster)
{
    const std::size_t size = kTrailerSize + kEntrySize * roster.size();
    // One zero byte at least stays between the end marker and the roster, so the marker is found behind zeros.
    if (used + 1 + size > SaveGameManager::kSaveGameSize)
    {
        return false;
    }
    unsigned char* out = image + SaveGameManager::kSaveGameSize - size;
    for (const SongProgress& song : roster)
    {
        WriteBigEndian32(out, static_cast<unsigned int>(song.number));
        out[4] = song.sung;
        out += kEntrySize;
    }
    WriteBigEndian32(out, static_cast<unsigned int>(roster.size()));
    WriteBigEndian32(out + 4, kRosterTag);
    return true;
}

bool ReadSongRoster(const unsigned char* image, std::vector<SongProgress>& roster)
{
    roster.clear();
    std::size_t songs = 0;
    if (!RosterSize(image, songs))
    {
        return false;
    }
    const unsigned char* in = image + RosterStart(image);
    for (std::size_t i = 0; i < songs; ++i, in += kEntrySize)
    {
        roster.push_back({static_cast<int>(ReadBigEndian32(in)), in[4]});
    }
    return true;
}
} // namespace saveimage
