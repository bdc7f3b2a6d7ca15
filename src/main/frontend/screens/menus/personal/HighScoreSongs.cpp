#include "main/frontend/screens/menus/personal/HighScoreSongs.h"

#include "base/Edition.h"
#include "base/vantoPrintf.h"
#include "main/data/ContentPack.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

namespace highscores
{
namespace
{
const int kNumTableSongs = 50;

// The NTSC release program keeps no leaderboard table: its ids are the catalogue's.
bool UsesCatalogueIds() { return CurrentEdition().laterCodeState; }

struct ListedSong
{
    std::string id;          // as the table names it
    std::string catalogueId; // the catalogue song it stands for
};

std::vector<ListedSong> SongList(const Data::ContentPack& pack)
{
    std::vector<ListedSong> list;
    if (UsesCatalogueIds())
    {
        for (const Data::Song* song : pack.m_songs)
            list.push_back({song->m_id, song->m_id});
    }
    else
    {
        for (const auto& mapping : pack.m_leaderboardData.m_mappings)
            list.push_back({mapping.second, mapping.first});
    }
    return list;
}

// Where `id` stands in the list, or -1. Catalogue ids are matched at their last entry, leaderboard ids at their first.
int PlaceOf(const std::vector<ListedSong>& list, const std::string& id)
{
    int place = -1;
    for (size_t i = 0; i < list.size(); ++i)
    {
        if (list[i].id != id)
            continue;
        place = static_cast<int>(i);
        if (!UsesCatalogueIds())
            break;
    }
    return place;
}

const Data::Song* FindSong(const Data::ContentPack& pack, const std::string& catalogueId)
{
    for (const Data::Song* song : pack.m_songs)
    {
        if (song->m_id == catalogueId)
            return song;
    }
    return nullptr;
}

bool Shown(const Data::ContentPack& pack, const ListedSong& entry)
{
    return FindSong(pack, entry.catalogueId) != nullptr && IsTableSong(std::atoi(entry.catalogueId.c_str()));
}
}

bool IsTableSong(int catalogueNumber)
{
    if (catalogueNumber < 900)
        return true;
    return Data::IsLanguageSong(catalogueNumber) && Data::IsLanguageSongOffered(catalogueNumber);
}

std::string FirstSongId(const Data::ContentPack& pack)
{
    const std::vector<ListedSong> list = SongList(pack);
    return list.empty() ? std::string() : list.front().id;
}

std::string StepSongId(const Data::ContentPack& pack, const std::string& id, bool forwards)
{
    const std::vector<ListedSong> list = SongList(pack);
    const int count = static_cast<int>(list.size());
    const int step = forwards ? 1 : count - 1;
    const int from = PlaceOf(list, id);
    int at = from < 0 ? 0 : (from + step) % std::max(count, 1);
    // One lap at most: a list without a table song must not keep the caller here.
    for (int tried = 0; tried < count; ++tried, at = (at + step) % count)
    {
        if (Shown(pack, list[static_cast<size_t>(at)]))
            return list[static_cast<size_t>(at)].id;
    }
    vantoPrintf("HighScores: no song of the list has a table; staying on '%s'\n", id.c_str());
    return id;
}

Data::Song* SongOfId(Data::ContentPack& pack, const std::string& id)
{
    const std::vector<ListedSong> list = SongList(pack);
    const int place = PlaceOf(list, id);
    if (place < 0)
        return nullptr;
    return const_cast<Data::Song*>(FindSong(pack, list[static_cast<size_t>(place)].catalogueId));
}

int TableIndexOf(const std::string& id)
{
    // A number and nothing else: "invalid" or "7b" must not fall back on song 0's rows.
    if (id.empty())
        return -1;
    char* end = nullptr;
    errno = 0;
    const long n = std::strtol(id.c_str(), &end, 10);
    if (errno != 0 || end == id.c_str() || *end != '\0' || n < 0 || n >= kNumTableSongs)
        return -1;
    return static_cast<int>(n);
}

int TableIndexOfSong(const Data::ContentPack& pack, const std::string& catalogueId)
{
    for (const ListedSong& entry : SongList(pack))
    {
        if (entry.catalogueId == catalogueId)
            return TableIndexOf(entry.id);
    }
    return -1;
}
}
