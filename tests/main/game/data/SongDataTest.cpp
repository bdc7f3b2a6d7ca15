/*
 * Checks the values that pages and songs derive from their notes: pitch ranges, times, lyrics and
 * beats. Small builders make pages with known notes and work out each page's range, from which
 * UpdateRanges then forms the song's range. That call also raises the longest page length held in
 * the global store, so the tests that use it run in a fixture with a private store, while the rest
 * need none.
 */
#include <gtest/gtest.h>

#include "main/game/data/DataStore.h"
#include "main/game/data/SongData.h"

namespace
{

SongData::Note MakeNote(int pitch, float start, float end)
{
    SongData::Note note;
    note.m_note = static_cast<signed char>(pitch);
    note.m_startTime = start;
    note.m_endTime = end;
    return note;
}

// The notes of a page share one start and one end, so the length argument is also the page's
// duration. The range is worked out last because adding notes to the vectors does not update it.
SongData::Page MakePage(std::initializer_list<int> melody, std::initializer_list<int> harmonies = {},
                        float start = 0.0f, float length = 1.0f)
{
    SongData::Page page(0, Player::PlayerMicHolder_NOP);
    for (int pitch : melody)
        page.m_notes.push_back(MakeNote(pitch, start, start + length));
    for (int pitch : harmonies)
        page.m_harmonies.push_back(MakeNote(pitch, start, start + length));
    page.CalculateNoteRange();
    return page;
}

// UpdateRanges raises the store's longest page length, so each test gets a store of its own.
class SongRangesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_saved = g_pDataStore;
        g_pDataStore = &m_store;
        // Starting from zero lets the length found afterwards come from the test's own pages,
        // since UpdateRanges never lowers it.
        m_store.maingame.m_unifiedPageNormalisationLength = 0.0f;
    }
    void TearDown() override { g_pDataStore = m_saved; }

    DataStore m_store;
    DataStore* m_saved = nullptr;
};

} // namespace

TEST(SongPageTest, NoteRangeTakesMelodyAndHarmonies)
{
    const SongData::Page page = MakePage({60}, {55, 67});
    EXPECT_EQ(page.m_LowestNote, 55u);
    EXPECT_EQ(page.m_HighestNote, 67u);

    // Without melody notes the harmonies are not looked at: 40 and 90 leave the default range of
    // 37 to 70 unchanged.
    const SongData::Page empty = MakePage({}, {40, 90});
    EXPECT_EQ(empty.m_LowestNote, 37u);
    EXPECT_EQ(empty.m_HighestNote, 70u);

    // End markers, wherever they stand, are not sung notes; a page of markers alone keeps the marker pitch.
    const struct
    {
        SongData::Page page;
        unsigned int low, high;
    } marked[] = {
        {MakePage({62, 70, SongData::kPageEndMarker}), 62, 70},
        {MakePage({SongData::kPageEndMarker, 72, 55}, {SongData::kPageEndMarker, 50}), 50, 72},
        {MakePage({SongData::kPageEndMarker}), 36, 36},
    };
    for (const auto& c : marked)
    {
        EXPECT_EQ(c.page.m_LowestNote, c.low);
        EXPECT_EQ(c.page.m_HighestNote, c.high);
    }
}

TEST(SongPageTest, TimesComeFromTheFirstAndLastMelodyNotes)
{
    SongData::Page page(3, Player::PlayerMicHolder_Player2);
    page.m_notes.push_back(MakeNote(60, 4.5f, 5.0f));
    page.m_notes.push_back(MakeNote(62, 5.25f, 7.0f));
    // This harmony starts before the melody and ends after it, so it would stretch the page to 8
    // seconds if it counted. The page lasts 7.0 - 4.5 = 2.5 seconds.
    page.m_harmonies.push_back(MakeNote(55, 1.0f, 9.0f));
    EXPECT_FLOAT_EQ(page.GetStartTime(), 4.5f);
    EXPECT_FLOAT_EQ(page.GetEndTime(), 7.0f);
    EXPECT_FLOAT_EQ(page.GetPageTime(), 2.5f);
    EXPECT_EQ(page.m_id, 3u);
    EXPECT_EQ(page.m_MicHolder, Player::PlayerMicHolder_Player2);
    EXPECT_FALSE(page.m_bonusPage);
}

TEST(SongPageTest, LyricsPutOneSpaceBeforeEachSyllable)
{
    SongData::Page page(0, Player::PlayerMicHolder_NOP);
    for (const char* text : {"Hel", "lo", "world"})
        page.m_syllables.push_back(SongData::Syllable(text));

    EXPECT_EQ(page.GetLyricsToIndex(0), "");
    // The index is exclusive, so 2 takes syllables 0 and 1. The first syllable gets a space too,
    // and callers see text that starts with one.
    EXPECT_EQ(page.GetLyricsToIndex(2), " Hel lo");
    EXPECT_EQ(page.GetPageLyrics(), " Hel lo world");
}

TEST_F(SongRangesTest, MarkerPagesDoNotLowerTheSongRange)
{
    SongData::Song song;
    song.m_pages.push_back(MakePage({50, 60}, {}, 1.0f, 2.0f));
    song.m_pages.push_back(MakePage({SongData::kPageEndMarker, 72}, {}, 4.0f, 0.5f));
    song.m_pages.push_back(MakePage({48, 65}, {}, 6.0f, 3.0f));
    song.m_pages.push_back(MakePage({SongData::kPageEndMarker}, {}, 9.5f, 0.0f));
    song.UpdateRanges();

    // The song's range is one semitone wider than its sung notes on both sides: 48 - 1 = 47 and 72
    // + 1 = 73. The markers at 36 do not count, and the longest page is the third, at 3 seconds.
    EXPECT_EQ(song.GetLowestNote(), 47u);
    EXPECT_EQ(song.GetHighestNote(), 73u);
    EXPECT_FLOAT_EQ(m_store.maingame.m_unifiedPageNormalisationLength, 3.0f);

    // Charts that end every page with its marker span their sung notes.
    SongData::Song marked;
    marked.m_pages.push_back(MakePage({55, 60, SongData::kPageEndMarker}));
    marked.m_pages.push_back(MakePage({64, 72, SongData::kPageEndMarker}));
    marked.UpdateRanges();
    EXPECT_EQ(marked.GetLowestNote(), 54u);
    EXPECT_EQ(marked.GetHighestNote(), 73u);
}

TEST_F(SongRangesTest, LongestPageLengthIsOnlyEverRaised)
{
    m_store.maingame.m_unifiedPageNormalisationLength = 5.0f;
    SongData::Song song;
    // Both notes lie above the starting low bound of 80, so that bound stays and is widened to 79,
    // while the top becomes 90 + 1 = 91. The page's 2 seconds do not replace the 5 already stored.
    song.m_pages.push_back(MakePage({81, 90}, {}, 0.0f, 2.0f));
    song.UpdateRanges();

    EXPECT_FLOAT_EQ(m_store.maingame.m_unifiedPageNormalisationLength, 5.0f);
    // Pages all above the construction low bound keep it.
    EXPECT_EQ(song.GetLowestNote(), 79u);
    EXPECT_EQ(song.GetHighestNote(), 91u);
}

TEST(SongBeatTest, BeatFallsInTheHalfOpenFrameInterval)
{
    SongData::Song song;
    // A beat counts when last < beat <= now. The beat at 1.0 is found in the frame from 0.9 to 1.0
    // but not in the next one from 1.0 to 1.5, so consecutive frames report it once.
    song.m_beats = {1.0f, 2.0f};
    struct Case
    {
        float last, now;
        bool beat;
    } cases[] = {
        {0.9f, 1.0f, true}, {1.0f, 1.5f, false}, {1.5f, 2.5f, true}, {2.0f, 3.0f, false}, {0.0f, 0.5f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(song.BeatHasOccurred(c.last, c.now), c.beat) << "(" << c.last << ", " << c.now << "]";

    SongData::Song noBeats;
    EXPECT_FALSE(noBeats.BeatHasOccurred(0.0f, 100.0f));
}
