/*
 * Checks when a song gets a thumbnail texture and its small _TB companion, which depends on the
 * edition, the language and the song's id. Each test has its own disc of 8 by 8 pictures and its
 * own TextureManager, installed through TRIL_SetTextureManager before songs load. Songs hold
 * integer handles, and Name turns these back into file names to compare. Two tests load songs one
 * at a time, and the last goes through Data::LoadSongTextures on a whole pack.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "libs/vantoFormats/TplEncoder.h"
#include "main/data/ContentPack.h"
#include "main/data/ContentPackLoader.h"
#include "main/gfx/textures/TextureManager.h"
#include "main/memory/AssetMemory.h"
#include "main/utils/Language.h"
#include "support/host/TestDisc.h"
#include "support/host/TestEdition.h"
#include "support/main/TestLanguage.h"
#include "support/main/TestRenderer.h"

namespace
{

std::vector<uint8_t> TextureFile()
{
    tpl::Picture picture;
    picture.width = 8;
    picture.height = 8;
    // Four bytes for each of the 64 pixels, 256 in all, so the buffer agrees with the width and
    // height set above.
    picture.rgba.assign(8 * 8 * 4, 0x80);
    std::vector<uint8_t> file;
    std::string error;
    tpl::Encode(picture, tpl::EncodeOptions(), &file, &error);
    return file;
}

class SongThumbnailsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Language tables come from the sample disc, before the test's own disc takes its place.
        for (E_Language language : {LANGUAGE_GERMAN, LANGUAGE_SWEDISH, LANGUAGE_ENGLISH})
            testlang::UseLanguage(language);
        testrenderer::Start(testrenderer::Options());
        m_disc.reset(new TestDisc("thumbnails"));
        InitAssetMemory();
        for (const char* name :
             {"frontend/common/textures/default.tex", "songs/A/thumb.tex", "songs/A/thumb_TB.tex", "abc"})
            m_disc->Write(name, TextureFile());
        m_manager.reset(new TextureManager());
        m_manager->Init(64 * 1024);
        TRIL_SetTextureManager(m_manager.get());
    }
    void TearDown() override
    {
        // The global pointer is cleared before the manager is deleted, so it is not left pointing
        // at freed memory.
        TRIL_SetTextureManager(nullptr);
        m_manager.reset();
        m_disc.reset();
        testrenderer::Stop();
        testlang::RestoreLanguage();
    }

    // The texture's file name, or "" for none.
    std::string Name(int handle) const
    {
        // Handle 0 means no texture and skips the lookup; a handle the manager does not find gives
        // the empty name too.
        const TextureRecord* record = handle ? m_manager->FindByHandle(static_cast<uint32_t>(handle)) : nullptr;
        return record ? record->name : "";
    }

    std::unique_ptr<TestDisc> m_disc;
    std::unique_ptr<TextureManager> m_manager;
};

} // namespace

// Most rows sit at the edge of a range, so a limit that is off by one fails here. In the Swedish
// rows 947 lies in the block 945 to 949, and 950 is one past it.
TEST_F(SongThumbnailsTest, ThumbnailAndItsSmallFormFollowTheSongIdRanges)
{
    struct Case
    {
        const Edition* edition;
        E_Language language;
        const char* id;
        bool shown;
    } cases[] = {
        {&kDebugEdition, LANGUAGE_ENGLISH, "10", true},
        {&kDebugEdition, LANGUAGE_ENGLISH, "1200", false},
        {&kDebugEdition, LANGUAGE_ENGLISH, "999", false},
        {&kNtscEdition, LANGUAGE_ENGLISH, "950", false},
        {&kEuropeEdition, LANGUAGE_GERMAN, "1999", false},
        {&kEuropeEdition, LANGUAGE_GERMAN, "2000", true},
        // Five language songs per language: German (4) owns 920 to 924.
        {&kEuropeEdition, LANGUAGE_GERMAN, "919", false},
        {&kEuropeEdition, LANGUAGE_GERMAN, "920", true},
        {&kEuropeEdition, LANGUAGE_GERMAN, "924", true},
        {&kEuropeEdition, LANGUAGE_GERMAN, "925", false},
        {&kNordicEdition, LANGUAGE_SWEDISH, "947", true},
        {&kNordicEdition, LANGUAGE_SWEDISH, "950", false},
    };
    for (const Case& c : cases)
    {
        ScopedEdition edition(*c.edition);
        Language::SetLanguage(c.language);

        Data::AudioVisual av;
        av.m_thumb_filename = "songs/A/thumb.tex";
        // A new song for each row: LoadTexture keeps a texture the song already has, so a reused
        // song would carry over the handle of an earlier row.
        Data::Song song;
        song.m_id = c.id;
        song.m_av = &av;
        song.LoadTexture();

        const std::string label = std::string(c.edition->programName) + " song " + c.id;
        EXPECT_EQ(Name(song.m_texture), c.shown ? "songs/A/thumb.tex" : "") << label;
        EXPECT_EQ(Name(song.m_texture_tb), c.shown ? "songs/A/thumb_TB.tex" : "") << label;
    }
}

TEST_F(SongThumbnailsTest, ShortNamesAndLoadedSongs)
{
    Data::AudioVisual av;
    Data::Song song;
    song.m_id = "10";
    song.m_av = &av;

    av.m_thumb_filename = "abc"; // too short to have an extension to replace
    song.LoadTexture();
    EXPECT_EQ(Name(song.m_texture), "abc");
    // The short name still loads its own picture; just the small form is left at 0.
    EXPECT_EQ(song.m_texture_tb, 0);

    // A song keeps the textures it has.
    av.m_thumb_filename = "songs/A/thumb.tex";
    song.LoadTexture();
    EXPECT_EQ(Name(song.m_texture), "abc");

    Data::Song unnamed;
    Data::AudioVisual empty;
    unnamed.m_av = &empty;
    unnamed.LoadTexture();
    EXPECT_EQ(unnamed.m_texture, 0);
    EXPECT_EQ(unnamed.m_texture_tb, 0);
}

TEST_F(SongThumbnailsTest, EverySongOfTheCatalogueGetsItsThumbnail)
{
    Data::ContentPack pack;
    for (const char* id : {"10", "1500"})
    {
        Data::Song* song = new Data::Song;
        song->m_id = id;
        pack.m_songs.push_back(song);
    }
    Data::AudioVisual av;
    // Both songs share one AudioVisual, so a different result can come only from the ids: 10 gets
    // the picture and 1500 does not.
    av.m_thumb_filename = "songs/A/thumb.tex";
    for (Data::Song* song : pack.m_songs)
        song->m_av = &av;

    Data::LoadSongTextures(pack);
    EXPECT_EQ(Name(pack.m_songs[0]->m_texture), "songs/A/thumb.tex");
    EXPECT_EQ(pack.m_songs[1]->m_texture, 0);
}
