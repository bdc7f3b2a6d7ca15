// The song carousel over catalogues made here: which songs it offers, how it steps and glides, what it draws.
#include "libs/vantogl/vantogl.h"
#include "main/data/ContentPack.h"
#include "main/data/ContentPackLoader.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/components/Carosel.h"
#include "main/gfx/textures/TextureManager.h"
#include "support/host/SceneDraws.h"
#include "support/host/TestEdition.h"
#include "support/main/AnimeshFiles.h"
#include "support/main/TestLanguage.h"
#include "support/main/TestRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// Fills a content pack with songs, lets the carousel build its row from it, and checks the row,
// the stepping, the glide and the quads drawn. Init reads the pack through
// Frontend::g_contentPack, so songs must be added before it is called. Slot 0 is the random slot
// and holds no song; catalogue songs start at slot 1. SetInput moves the highlighted slot at once,
// while Render moves the drawn position after it and draws the covers. Update advances the
// playlist effect.
class CaroselTest : public ::testing::Test
{
protected:
    void SetUp() override { Frontend::g_contentPack = &m_pack; }
    void TearDown() override { Frontend::g_contentPack = nullptr; }

    // Sets just the id and the name; tests that need a cover, an artist or a video fill those in
    // themselves.
    Data::Song* AddSong(const std::string& id)
    {
        auto* song = new Data::Song();
        song->m_id = id;
        song->m_name = "Song " + id;
        m_pack.m_songs.push_back(song);
        return song;
    }
    // Ids run from first to first + count - 1, so (900, 100) gives 900 to 999.
    void AddSongs(int first, int count)
    {
        for (int id = first; id < first + count; ++id)
            AddSong(std::to_string(id));
    }
    // Starts at 1 because slot 0 holds a null song, which must not be dereferenced.
    std::vector<std::string> Offered() const
    {
        std::vector<std::string> ids;
        for (int i = 1; i < m_carosel.GetNumSongs(); ++i)
            ids.push_back(m_carosel.m_Songs[i]->m_id);
        return ids;
    }
    void Settle()
    {
        for (int frame = 0; frame < 600 && !m_carosel.StoppedSpinning(); ++frame)
            m_carosel.Render();
    }

    animeshfiles::Stage m_stage{""};
    // Declared before the carousel, which keeps pointers to its songs, so the pack is destroyed
    // after it.
    Data::ContentPack m_pack;
    Carosel m_carosel;
};

TEST_F(CaroselTest, TheSampleDiscsSongsEachShowTheirOwnCover)
{
    ASSERT_TRUE(Data::LoadAllContentPacks(m_pack));
    Data::LoadSongTextures(m_pack);
    m_carosel.Init(0);
    ASSERT_EQ(m_carosel.GetNumSongs(), 1 + static_cast<int>(m_pack.m_songs.size()));
    const TextureManager& textures = *TRIL_TextureManager();
    for (int i = 1; i < m_carosel.GetNumSongs(); ++i)
    {
        const Data::Song& song = *m_carosel.m_Songs[i];
        ASSERT_NE(song.m_av, nullptr) << song.m_id;
        // Both of a song's pictures are checked. A handle that leads to the default texture means
        // the song's own picture did not load.
        for (int handle : {song.m_texture, song.m_texture_tb})
        {
            const TextureRecord* record = textures.FindByHandle(static_cast<uint32_t>(handle));
            ASSERT_NE(record, nullptr) << song.m_id;
            EXPECT_NE(record, textures.DefaultTexture()) << song.m_id << " has no cover of its own";
        }
    }
    const TextureRecord* random = textures.FindByHandle(m_carosel.m_RandomTexture);
    ASSERT_NE(random, nullptr);
    EXPECT_NE(random, textures.DefaultTexture());
}

TEST_F(CaroselTest, OffersCatalogueSongsInOrderButTheReservedIds)
{
    // The four-digit ids, 950 and 999 are left out. "abc" is no number and stays, and the rest
    // keep catalogue order, not numeric order.
    for (const char* id : {"7", "1500", "1000", "2000", "950", "1999", "abc", "12", "999"})
        AddSong(id);
    m_carosel.Init(0);
    EXPECT_EQ(Offered(), (std::vector<std::string>{"7", "abc", "12"}));
    EXPECT_EQ(m_carosel.m_Songs[0], nullptr);
    EXPECT_EQ(m_carosel.GetPosition(), 0.0f);
}

TEST_F(CaroselTest, PalProgramsOfferTheFiveLanguageSongsOfTheirLanguage)
{
    AddSongs(900, 100);
    ScopedEdition europe(kEuropeEdition);
    struct Case
    {
        E_Language language;
        // Each language has a block of five ids: German 920 to 924, English 900 to 904, Swedish
        // 945 to 949.
        int first;
    } cases[] = {{LANGUAGE_GERMAN, 920}, {LANGUAGE_ENGLISH, 900}, {LANGUAGE_SWEDISH, 945}};
    for (const Case& c : cases)
    {
        testlang::UseLanguage(c.language);
        // Init builds the row afresh, so the previous language's songs are gone and not added to.
        m_carosel.Init(0);
        std::vector<std::string> expected;
        for (int id = c.first; id < c.first + 5; ++id)
            expected.push_back(std::to_string(id));
        EXPECT_EQ(Offered(), expected) << c.first;
    }
    testlang::RestoreLanguage();
    // Outside the European edition none of the ids from 900 to 999 is offered, which leaves the
    // random slot alone.
    ScopedEdition ntsc(kNtscEdition);
    m_carosel.Init(0);
    EXPECT_EQ(m_carosel.GetNumSongs(), 1);
}

TEST_F(CaroselTest, ARowLongerThanItsPlacesKeepsTheFirstSongs)
{
    AddSongs(1, 60);
    m_carosel.Init(0);
    ASSERT_EQ(m_carosel.GetNumSongs(), Carosel::kMaxSongs);
    // The limit counts the random slot too. Song "n" sits in slot n here, so the last slot holding
    // "49" means 50 slots for 49 songs.
    EXPECT_EQ(m_carosel.m_Songs[Carosel::kMaxSongs - 1]->m_id, "49");
}

TEST_F(CaroselTest, OneSongMakesTheRandomSlotStandForIt)
{
    Data::Song* only = AddSong("3");
    m_carosel.Init(0);
    ASSERT_EQ(m_carosel.GetNumSongs(), 2);
    // The pick is random, so it is repeated; with one song each draw must give that song.
    for (int i = 0; i < 20; ++i)
    {
        m_carosel.RandomiseSong();
        EXPECT_EQ(m_carosel.GetSong(), only);
    }
    // The random slot names itself, not its pick, and has no video to preview.
    EXPECT_EQ(m_carosel.GetSongName(), Language::GetString(0xDD38DE33));
    EXPECT_EQ(m_carosel.GetSongArtistName(), Language::GetString(0xB18F5B08));
    EXPECT_EQ(m_carosel.GetSongVideo(), nullptr);
}

TEST_F(CaroselTest, RandomPicksCoverEverySongAndNeverTheSlotItself)
{
    AddSongs(1, 6);
    m_carosel.Init(0);
    std::vector<int> seen(m_carosel.GetNumSongs(), 0);
    // A fixed seed makes a run repeatable with the same C library.
    std::srand(5);
    for (int i = 0; i < 2000; ++i)
    {
        m_carosel.RandomiseSong();
        // These are ASSERTs because the pick is used as an index into seen right after.
        ASSERT_GE(m_carosel.GetRandomSong(), 1);
        ASSERT_LT(m_carosel.GetRandomSong(), m_carosel.GetNumSongs());
        ++seen[m_carosel.GetRandomSong()];
    }
    // 2000 draws over six songs average about 333 each, so 200 leaves wide room for chance and
    // still catches a neglected song.
    for (int i = 1; i < m_carosel.GetNumSongs(); ++i)
        EXPECT_GT(seen[i], 200) << i;
}

TEST_F(CaroselTest, StepsWrapAroundAndOnlyAStepBackOntoTheSlotRerollsIt)
{
    AddSongs(1, 4);
    m_carosel.Init(0);
    m_carosel.SetInput(true, false);
    // The highlight counts on without wrapping, and the index wraps it over the five slots: -1
    // becomes 4.
    EXPECT_EQ(m_carosel.GetHighlightedSong(), -1);
    EXPECT_EQ(m_carosel.GetSongIndex(), 4);
    EXPECT_EQ(m_carosel.GetSong()->m_id, "4");
    // Letting go makes the next call a fresh press; without it a held direction would wait for the
    // repeat.
    m_carosel.SetInput(false, false);

    m_carosel.m_RandomSong = 0; // no pick: a reroll is seen as a pick
    m_carosel.SetInput(false, true);
    // Stepping from -1 onto 0 lands on the random slot and draws a new pick.
    EXPECT_EQ(m_carosel.GetHighlightedSong(), 0);
    EXPECT_GE(m_carosel.GetRandomSong(), 1);

    m_carosel.m_RandomSong = 0;
    for (int i = 0; i < 5; ++i)
    {
        m_carosel.SetInput(false, false);
        m_carosel.SetInput(false, true);
    }
    // Five steps forward also end on the random slot, as 5 wraps to 0, but coming this way keeps
    // the pick that was there.
    EXPECT_EQ(m_carosel.GetHighlightedSong(), 5);
    EXPECT_EQ(m_carosel.GetSongIndex(), 0);
    EXPECT_EQ(m_carosel.GetRandomSong(), 0);
}

TEST_F(CaroselTest, HoldingRepeatsAfterHalfASecondEverySeventhCall)
{
    AddSongs(1, 10);
    m_carosel.Init(0);
    std::vector<int> stepCalls;
    for (int call = 1; call <= 60; ++call)
    {
        const int before = m_carosel.GetHighlightedSong();
        m_carosel.SetInput(false, true);
        if (m_carosel.GetHighlightedSong() != before)
            stepCalls.push_back(call);
    }
    // The press steps at once, the first repeat comes 35 calls later, and the next ones every 7
    // calls.
    EXPECT_EQ(stepCalls, (std::vector<int>{1, 36, 43, 50, 57}));
    // Both directions in one call cancel out; letting go stops the repeat.
    m_carosel.SetInput(true, true);
    // The held steps had brought the highlight to 5, so the call with both directions leaves it
    // one step back, on 4.
    EXPECT_EQ(m_carosel.GetHighlightedSong(), 4);
    // Sixty idle calls are more than the 35 before a first repeat, so a direction still taken as
    // held would show.
    for (int call = 0; call < 60; ++call)
        m_carosel.SetInput(false, false);
    EXPECT_EQ(m_carosel.GetHighlightedSong(), 4);
}

TEST_F(CaroselTest, ASpinGlidesSlowlyThenQuicklyAndStopsOnlyOnItsSong)
{
    AddSongs(1, 8);
    m_carosel.Init(0);
    // No Render runs between the presses, so the highlight is already on 4 while the drawn
    // position is still at 0.
    for (int i = 0; i < 4; ++i)
    {
        m_carosel.SetInput(false, true);
        m_carosel.SetInput(false, false);
    }
    int frames = 0;
    float last = m_carosel.GetPosition();
    // The first Render sets the row moving before the loop asks whether it has stopped.
    m_carosel.Render();
    while (!m_carosel.StoppedSpinning() && frames < 600)
    {
        ++frames;
        EXPECT_GE(m_carosel.GetPosition(), last); // no overshoot back and forth
        EXPECT_LT(m_carosel.GetPosition(), 4.0f);
        last = m_carosel.GetPosition();
        m_carosel.Render();
    }
    // Exact equality is meant: the position has to land on the whole number, not merely come near
    // it.
    EXPECT_EQ(m_carosel.GetPosition(), 4.0f);
    // The slow spring alone would take about a second, the quick one alone under half.
    EXPECT_GT(frames, 30);
    EXPECT_LT(frames, 50);
}

TEST_F(CaroselTest, TheCentreCoverIsTheTouchArea)
{
    AddSongs(1, 2);
    m_carosel.Init(0);
    // The cover is 256 high and 16:9 wide, so half its width is about 227.6. Around (853, 505) the
    // box spans about 625.4 to 1080.6 across and 377 to 633 down, edges included.
    const float halfWidth = 0.5f * 16.0f / 9.0f * 256.0f;
    struct Case
    {
        float x, y;
        bool inside;
    } cases[] = {{853.0f, 505.0f, true},
                 {853.0f - halfWidth, 377.0f, true},
                 {853.0f + halfWidth, 633.0f, true},
                 {853.0f, 376.5f, false},
                 {853.0f + halfWidth + 1.0f, 505.0f, false},
                 {853.0f - halfWidth - 1.0f, 505.0f, false}};
    for (const Case& c : cases)
        EXPECT_EQ(m_carosel.CheckCollision(c.x, c.y), c.inside) << c.x << "," << c.y;
}

TEST_F(CaroselTest, DrawsTheFiveNearestCoversFarthestFirstAndTheCentreOnTop)
{
    AddSongs(1, 7);
    std::vector<uint32_t> textures;
    for (Data::Song* song : m_pack.m_songs)
    {
        song->m_texture = static_cast<int>(scenedraws::WhiteTexture());
        // The handles are kept so that a drawn quad can be matched to its song later.
        textures.push_back(static_cast<uint32_t>(song->m_texture));
    }
    m_pack.m_songs[2]->m_texture = 0; // no thumbnail: still drawn, with the missing-picture texture
    m_pack.m_songs[2]->m_av = nullptr;
    m_carosel.Init(1); // on song "1": entries 6 and 7 are past 2.5 places, entry 7 by wrapping

    testrenderer::DrawList([&] { m_carosel.Render(); });
    const std::vector<scenedraws::Quad> quads = scenedraws::LastQuads();
    // Asserted because the quads are read by index below. Their order is offsets +2, -2, -1, +1,
    // the centre cover, then its two overlays.
    ASSERT_EQ(quads.size(), 5u + 2u); // five covers, then the highlight and selection over the centre
    const uint32_t randomSlot = quads[2].texture;
    EXPECT_EQ(quads[4].texture, textures[0]);
    EXPECT_EQ(quads[5].texture, m_carosel.m_HighlightTexture);
    EXPECT_EQ(quads[6].texture, m_carosel.m_SelectedTexture);
    EXPECT_NE(randomSlot, textures[0]);
    EXPECT_NE(randomSlot, 0u);
    // Offsets +2 (song 3, no picture) and -2 (song 7) first, then +1 and -1 (song 2 and the random slot).
    EXPECT_NE(quads[0].texture, 0u);
    // Two places back from slot 1 is -1, which wraps over the eight slots to 7, the song stored at
    // index 6.
    EXPECT_EQ(quads[1].texture, textures[6]);
    EXPECT_EQ(quads[3].texture, textures[1]);
    // Side covers sit to their side of the centre, smaller the farther they are, bottoms toward the centre's.
    const scenedraws::Quad& centre = quads[4];
    EXPECT_NEAR(0.5f * (centre.left + centre.right), 853.0f, 0.5f);
    // The centre's middle is at 505 and it is 256 high, so its bottom is at 505 + 128 = 633.
    EXPECT_NEAR(centre.bottom, 633.0f, 0.5f);
    EXPECT_NEAR(centre.bottom - centre.top, 256.0f, 0.5f);
    EXPECT_GT(quads[3].left, centre.left);
    EXPECT_LT(quads[2].right, centre.right);
    // Quad 0 is two places away and quad 3 one place away, so the heights must grow from 0 to 3 to
    // the centre.
    EXPECT_LT(quads[0].bottom - quads[0].top, quads[3].bottom - quads[3].top);
    EXPECT_LT(quads[3].bottom - quads[3].top, centre.bottom - centre.top);
}

TEST_F(CaroselTest, MissingCatalogueFieldsLeaveTextsEmptyAndNoVideo)
{
    AddSong("5");
    Data::Artist artist;
    artist.m_name = "Someone";
    Data::AudioVisual av;
    Data::Song* full = AddSong("6");
    full->m_artist = &artist;
    full->m_av = &av;
    // Starts on "5", which has neither artist nor video; the step below moves to "6", which has
    // both.
    m_carosel.Init(1);
    EXPECT_EQ(m_carosel.GetSongName(), "Song 5");
    EXPECT_EQ(m_carosel.GetSongArtistName(), "");
    EXPECT_EQ(m_carosel.GetSongVideo(), nullptr);
    m_carosel.SetInput(false, true);
    EXPECT_EQ(m_carosel.GetSongArtistName(), "Someone");
    EXPECT_EQ(m_carosel.GetSongVideo(), &av);
}

TEST_F(CaroselTest, AnEmptyCatalogueShowsOnlyTheRandomSlotAndPicksNothing)
{
    m_carosel.Init(0);
    EXPECT_EQ(m_carosel.GetNumSongs(), 1);
    EXPECT_EQ(m_carosel.GetSong(), nullptr);
    m_carosel.SetInput(true, false);
    // With a single slot each step wraps back to 0, so stepping is harmless even when there is no
    // song.
    EXPECT_EQ(m_carosel.GetSongIndex(), 0);
    testrenderer::DrawList([&] { m_carosel.Render(); });
    // One cover for the random slot, plus the highlight and selection over it.
    EXPECT_EQ(scenedraws::LastQuads().size(), 3u);
}

TEST_F(CaroselTest, AnAddedSongsCoverFliesToThePlaylistCornerInHalfASecond)
{
    Data::Song* song = AddSong("1");
    song->m_texture = static_cast<int>(scenedraws::WhiteTexture());
    m_carosel.Init(0);
    // Slot 0 is highlighted and has no cover to send, so the picked song's is used; with one song
    // the pick is known.
    m_carosel.AddToPlaylistEffect(0.0f, 0.0f); // the random slot flies its pick's cover
    EXPECT_EQ(m_carosel.m_PlaylistEffectTexture, static_cast<unsigned int>(song->m_texture));
    testrenderer::DrawList([&] { m_carosel.Render(); });
    // The flying cover is drawn before the row, so it is the first quad. It starts at the size and
    // place of the centre cover.
    const scenedraws::Quad start = scenedraws::LastQuads().front();
    EXPECT_NEAR(0.5f * (start.left + start.right), 853.0f, 0.5f);
    EXPECT_NEAR(start.bottom - start.top, 256.0f, 0.5f);
    // The flight advances by the time given to Update: after 0.2 s the cover is on its way, to the
    // right and smaller.
    m_carosel.Update(0.2f);
    testrenderer::DrawList([&] { m_carosel.Render(); });
    const scenedraws::Quad later = scenedraws::LastQuads().front();
    EXPECT_GT(0.5f * (later.left + later.right), 853.0f);
    EXPECT_LT(later.bottom - later.top, 256.0f);
    // This brings the total to 0.5 s, which ends the effect. Two covers and the two centre
    // overlays remain.
    m_carosel.Update(0.3f);
    testrenderer::DrawList([&] { m_carosel.Render(); });
    EXPECT_EQ(scenedraws::LastQuads().size(), 2u + 2u); // the effect is over: covers only
}
}
