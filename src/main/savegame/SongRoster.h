#pragma once

#include <cstddef>
#include <vector>

// The award database keeps one list entry per catalogue song, so a profile saved on a disc or content pack that
// lacks a song would lose what was sung there. Beside the properties each save carries the roster of sung songs
// by number, with what was won on each: the songs the catalogue has, and those it lacks whose progress is kept for
// when they come back. The roster sits at the very end of the image, behind the zeros after the end marker, so a
// reader that does not know it still finds the properties where they were.
struct SongProgress
{
    int number;         // the song's id as a number
    unsigned char sung; // bit k: song-list award k has this song done
};

namespace saveimage
{
// Where the roster starts in a save image: the image's size when it carries none.
std::size_t RosterStart(const unsigned char* image);

// Writes the roster at the end of the image, behind `used` bytes of properties; false (nothing written) when it
// does not fit there.
bool WriteSongRoster(unsigned char* image, std::size_t used, const std::vector<SongProgress>& roster);

// The roster of a save image; false when it carries none (it was written before rosters were kept).
bool ReadSongRoster(const unsigned char* image, std::vector<SongProgress>& roster);
} // namespace saveimage
