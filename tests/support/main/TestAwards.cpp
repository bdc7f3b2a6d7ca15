/*
 * Sets up the data and global objects that award tests run against: a catalogue with fixed artists
 * and chosen songs, and a world that installs its own save manager and front end as the global
 * ones.
 */
#include "support/main/TestAwards.h"

namespace awardtest
{
Catalogue::Catalogue(const std::vector<std::string>& ids)
{
    for (const char* id : {"3", "6", "8", "18"})
    {
        Data::Artist artist;
        artist.m_id = id;
        artist.m_name = std::string("Artist ") + id;
        pack.m_artists.push_back(artist);
    }
    for (const std::string& id : ids)
    {
        Data::Song* song = new Data::Song();
        song->m_id = id;
        song->m_name = "Song " + id;
        pack.m_songs.push_back(song);
    }
}

World::World()
{
    // Both globals are set before the message system is created and cleared only after it is
    // destroyed, so they are there for its whole life.
    SaveGameManager::m_pInstance = &save;
    Frontend::g_FE = &frontend;
    AwardMessageSystem::Create();
}

World::~World()
{
    AwardMessageSystem::Destroy();
    Frontend::g_FE = nullptr;
    SaveGameManager::m_pInstance = nullptr;
}
} // namespace awardtest
