// Content catalogues: game/content.xml and the language's content_<code>.xml, each fed in turn with the other as
// on the sample disc, then the song selection's thumbnails loaded from what they name.
#include "fuzz/FuzzHost.h"

#include "main/data/ContentPack.h"
#include "main/data/ContentPackLoader.h"
#include "main/io/FileHelpers.h"

namespace
{
void LoadWithThumbnails()
{
    Data::ContentPack pack;
    if (!Data::LoadAllContentPacks(pack))
        return;
    Data::LoadSongTextures(pack);
    for (const Data::Song* song : pack.m_songs)
    {
        if (song->m_texture)
            DeleteTexture(static_cast<uint32_t>(song->m_texture));
        if (song->m_texture_tb)
            DeleteTexture(static_cast<uint32_t>(song->m_texture_tb));
    }
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartHost();
    for (const char* file : {"game/content.xml", "game/content_en.xml"})
    {
        fuzz::WriteDiscFile(file, data, size);
        LoadWithThumbnails();
        fuzz::RestoreDiscFile(file);
    }
    return 0;
}
