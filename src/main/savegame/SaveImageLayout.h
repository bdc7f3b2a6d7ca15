#pragma once

#include <cstddef>

// Every property after the award database has a fixed size, and the end marker is the last non-zero data of a
// save image before its song roster: where the marker sits tells how large the award database was when the image
// was written.
namespace saveimage
{
// Bytes between the end of the award database and the end marker.
const std::size_t kBytesAfterAwards = 75348;
// One song's block of the high-score table: five places of a score, a 140-byte name and a difficulty.
const std::size_t kHighScoreSongBytes = 5 * (4 + 140 + 4);

// Where the high-score table starts in an image whose award database has `awardBytes`.
std::size_t HighScoresOffset(std::size_t awardBytes);

// The offset of the end marker in a save image; false when the image does not end with one.
bool FindEndMarker(const unsigned char* image, std::size_t& markerOffset);

// The award database's size in a save image, from where its end marker sits; false without a marker.
bool AwardBytes(const unsigned char* image, std::size_t& bytes);
} // namespace saveimage
