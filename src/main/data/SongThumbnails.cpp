/*
 * Loads the pictures of catalogue songs, walking the pack and giving each song a thumbnail and a
 * small carousel picture. The numeric id decides whether a song gets them: ids 900 to 999 are
 * split into blocks of five per language, and of these only the current language's block loads, on
 * a PAL edition.
 */
#include <cstdlib>
#include <string>

#include "base/Edition.h"
#include "base/vantoPrintf.h"
#include "libs/vantogl/vantogl.h"
#include "main/data/ContentPack.h"
#include "main/data/ContentPackLoader.h"
#include "main/io/FileHelpers.h"
#include "main/utils/Language.h"

namespace Data
{

namespace
{

const int kSongsPerLanguage = 5;

// Songs 1000 to 1999 never show a thumbnail.
bool ShowsThumbnail(const std::string& id)
{
    // An id that does not begin with a number gives 0, which passes both range tests.
    const int n = std::atoi(id.c_str());
    if (n >= 1000 && n < 2000)
        return false;
    return !IsLanguageSong(n) || IsLanguageSongOffered(n);
}

} // namespace

bool IsLanguageSong(int numericId) { return numericId >= 900 && numericId < 1000; }

bool IsLanguageSongOffered(int numericId)
{
    if (CurrentEdition().tvFamily != TvFamily::kPal)
        return false;
    // Language value 2 gives first = 10, so songs 910 to 914 are offered.
    const int first = kSongsPerLanguage * static_cast<int>(Language::GetLanguage());
    return numericId - 900 >= first && numericId - 900 < first + kSongsPerLanguage;
}

void Song::LoadTexture()
{
    if (m_texture || !ShowsThumbnail(m_id))
        return;
    // The catalogue may name an audio-visual record it lacks.
    if (!m_av)
    {
        vantoPrintf("Catalogue: song '%s' has no audio-visual record, so no thumbnail\n", m_id.c_str());
        return;
    }

    const std::string& name = m_av->m_thumb_filename;
    if (!name.empty())
    {
        m_texture = static_cast<int>(::LoadTexture(name));
        vantoGlSetMipMapTexture(static_cast<unsigned int>(m_texture), true);
    }
    // The small carousel picture sits beside the thumbnail: "x.tex" -> "x_TB.tex".
    if (name.size() >= 4)
        m_texture_tb = static_cast<int>(::LoadTexture(name.substr(0, name.size() - 4) + "_TB.tex"));
}

void LoadSongTextures(ContentPack& pack)
{
    for (Song* song : pack.m_songs)
        song->LoadTexture();
}

} // namespace Data
