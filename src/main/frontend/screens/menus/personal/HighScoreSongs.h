#pragma once

#include <string>

namespace Data
{
class ContentPack;
class Song;
}

// Which songs the high-score table pages through and where their rows are kept. The PAL and debug programs name a
// song by its leaderboard id from the catalogue's mappings; the NTSC release program has no mappings and names it
// by its catalogue song id.
namespace highscores
{
// Songs of the table: ids below 900, and the current language's five songs on the PAL discs.
bool IsTableSong(int catalogueNumber);

// The first song of the list the table pages through; empty when the list is empty.
std::string FirstSongId(const Data::ContentPack& pack);

// The next (or previous) table song after `id`, wrapping round the list. An id not in the list starts from the first
// song. When no song of the list belongs in the table, `id` comes back unchanged.
std::string StepSongId(const Data::ContentPack& pack, const std::string& id, bool forwards);

// The catalogue song an id names; null when it names none.
Data::Song* SongOfId(Data::ContentPack& pack, const std::string& id);

// The block of the saved table that keeps the song's rows: its id read as a number from 0 to 49, or -1 for an id
// that is not such a number.
int TableIndexOf(const std::string& id);
// The block that keeps the rows of the catalogue song `catalogueId`; -1 when the table lists it nowhere.
int TableIndexOfSong(const Data::ContentPack& pack, const std::string& catalogueId);
}
