// Content catalogues: game/content.xml and the language's content_<code>.xml, each fed in turn with the other as
// on the sample disc, then looked up as the song selection does.
#include "fuzz/FuzzHost.h"

#include "main/data/ContentPack.h"
#include "main/data/ContentPackLoader.h"

namespace
{
void LoadAndBrowse()
{
    Data::ContentPack pack;
    if (!Data::LoadAllContentPacks(pack))
        return;
    const Data::LeaderboardData& boards = pack.m_leaderboardData;
    for (const Data::Song* song : pack.m_songs)
    {
        pack.GetArtist(song->m_artist ? song->m_artist->m_id : song->m_id);
        const std::string board = boards.GetSongMapping(song->m_id);
        boards.GetRevertSongMapping(board);
        boards.NextSongMapping(board);
        boards.PrevSongMapping(board);
    }
    pack.GetFESkin(pack.m_selectedFrontendSkinID);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartHost();
    for (const char* file : {"game/content.xml", "game/content_en.xml"})
    {
        fuzz::WriteDiscFile(file, data, size);
        LoadAndBrowse();
        fuzz::RestoreDiscFile(file);
    }
    return 0;
}
