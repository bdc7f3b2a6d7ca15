/*
 * Looks up catalogue records by id with linear scans and releases the songs. The Get methods log a
 * miss and the Find methods stay silent, but both answer null. Apart from songs, the pointers
 * handed out lead into the pack's vectors, so they hold only until that vector grows or is
 * cleared.
 */
#include "main/data/ContentPack.h"

#include "base/vantoPrintf.h"

namespace Data
{

namespace
{

template <typename Record>
Record* FindRecord(std::vector<Record>& records, const std::string& id)
{
    for (Record& record : records)
        if (record.m_id == id)
            return &record;
    return nullptr;
}

// The message serves as the printf format and must contain exactly one %s, for the id.
template <typename Found>
Found* Reported(Found* found, const std::string& id, const char* missMessage)
{
    if (found == nullptr)
    {
        vantoPrintf("\n\nError\n");
        vantoPrintf(missMessage, id.c_str());
    }
    return found;
}

template <typename Record>
Record* FindById(std::vector<Record>& records, const std::string& id, const char* missMessage)
{
    return Reported(FindRecord(records, id), id, missMessage);
}

} // namespace

// Null and zero mark what has not been filled in; a part the catalogue doesn't list keeps its null
// chart.
Song::Song() : m_av(nullptr), m_artist(nullptr), m_texture(0), m_texture_tb(0)
{
    for (SongData*& data : m_data)
        data = nullptr;
}

ContentPack::ContentPack() {}

ContentPack::~ContentPack() { Clear(); }

// The pack owns its songs through raw pointers, so they are deleted before the vector is emptied.
// This also explains the private copy operations: two packs sharing songs would delete them twice.
void ContentPack::Clear()
{
    for (Song* song : m_songs)
        delete song;
    m_songs.clear();
    m_artists.clear();
    m_songData.clear();
    m_audioVisual.clear();
    m_feSkins.clear();
    m_gameSkins.clear();
    m_leaderboardData.m_mappings.clear();
    m_gameName.clear();
    m_selectedFrontendSkinID.clear();
    m_selectedGameSkinID.clear();
}

Artist* ContentPack::GetArtist(const std::string& id)
{
    return FindById(m_artists, id, "Can't find artist in content pack, id = '%s'\n");
}

SongData* ContentPack::GetSongData(const std::string& id)
{
    return FindById(m_songData, id, "Can't find song data in content pack, id = '%s'\n");
}

AudioVisual* ContentPack::GetAudioVisual(const std::string& id)
{
    return FindById(m_audioVisual, id, "Can't find Audio Visual data in content pack, id = '%s'\n");
}

Song* ContentPack::GetSong(const std::string& id)
{
    return Reported(FindSong(id), id, "Can't find song in content pack, id = '%s'\n");
}

// Has its own loop because m_songs holds pointers, while FindRecord expects a vector of records.
Song* ContentPack::FindSong(const std::string& id)
{
    for (Song* song : m_songs)
        if (song->m_id == id)
            return song;
    return nullptr;
}

Artist* ContentPack::FindArtist(const std::string& id) { return FindRecord(m_artists, id); }

FrontendSkin* ContentPack::GetFESkin(const std::string& id)
{
    return FindById(m_feSkins, id, "Can't find frontend skin in content pack, id = '%s'\n");
}

} // namespace Data
