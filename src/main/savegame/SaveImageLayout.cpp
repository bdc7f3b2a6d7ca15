#include "main/savegame/SaveImageLayout.h"

#include "main/savegame/BigEndian.h"
#include "main/savegame/SaveGameManager.h"
#include "main/savegame/SongRoster.h"

#include <cstdint>
#include <cstring>

namespace saveimage
{
namespace
{
const std::size_t kVersionSize = 4;
const std::size_t kMarkerSize = 4;
// The settings between the award database and the high-score table: three volumes and delays, a flag, six
// integers and a flag.
const std::size_t kSettingsBytes = 3 * 4 + 1 + 6 * 4 + 1;

bool IsZeroWord(const unsigned char* bytes)
{
    uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word == 0;
}
} // namespace

bool FindEndMarker(const unsigned char* image, std::size_t& markerOffset)
{
    // Most of the image is zero padding after the marker (and before the song roster): skip it a word at a time.
    std::size_t end = RosterStart(image);
    while (end >= sizeof(uint64_t) && IsZeroWord(image + end - sizeof(uint64_t)))
    {
        end -= sizeof(uint64_t);
    }
    while (end > 0 && image[end - 1] == 0)
    {
        --end;
    }
    if (end < kVersionSize + kBytesAfterAwards + kMarkerSize ||
        ReadBigEndian32(image + end - kMarkerSize) != SaveGameManager::kSafeGuardValue)
    {
        return false;
    }
    markerOffset = end - kMarkerSize;
    return true;
}

bool AwardBytes(const unsigned char* image, std::size_t& bytes)
{
    std::size_t markerOffset = 0;
    if (!FindEndMarker(image, markerOffset))
    {
        return false;
    }
    bytes = markerOffset - kVersionSize - kBytesAfterAwards;
    return true;
}

std::size_t HighScoresOffset(std::size_t awardBytes) { return kVersionSize + awardBytes + kSettingsBytes; }
} // namespace saveimage
