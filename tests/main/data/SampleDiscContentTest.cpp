/*
 * Checks the sample disc's real content against rules that its catalogues and charts have to keep.
 * One test loads the catalogue for each listed language of three editions, and the others load the
 * songs' charts and look at their pages and notes. Charts are reached through the catalogue: a
 * song's part slot gives a chart record, whose filename goes to the song loader. Several checks
 * rest on fixed song ids and counts, so a change to the disc's songs has to be matched here.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "main/data/ContentPack.h"
#include "main/data/ContentPackLoader.h"
#include "main/game/data/DataStore.h"
#include "main/game/data/SongData.h"
#include "main/game/loading/SongLoader.h"
#include "main/utils/Language.h"
#include "support/host/TestEdition.h"
#include "support/main/TestLanguage.h"

// The sample disc as built: every catalogue of the four programs' languages and every chart it names.
namespace
{

// Points the global data store at the fixture's own for the length of a test and puts the earlier
// pointer back afterwards, so other tests find it as it was.
class SampleDiscContentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_saved = g_pDataStore;
        g_pDataStore = &m_store;
    }
    void TearDown() override
    {
        g_pDataStore = m_saved;
        testlang::RestoreLanguage();
    }

    // Loads one part's chart and updates its ranges before handing it over. It uses EXPECT because
    // a fatal ASSERT cannot stand in a function that returns a value, so after a failure the
    // caller goes on with whatever the chart holds, an empty one if the slot is null.
    SongData::Song LoadPart(const Data::Song& song, Data::Song::Part part)
    {
        SongData::Song chart;
        const Data::SongData* data = song.m_data[part];
        EXPECT_NE(data, nullptr) << song.m_name << " part " << part;
        if (data)
        {
            EXPECT_TRUE(SongData::SongLoader::Load(data->GetFilename(), &chart)) << data->GetFilename();
            chart.UpdateRanges();
        }
        return chart;
    }

    DataStore m_store;
    DataStore* m_saved = nullptr;
};

// Counts over all pages the notes that pick accepts, end markers included if pick accepts them.
int CountNotes(const SongData::Song& chart, bool (*pick)(const SongData::Note&))
{
    int count = 0;
    for (const SongData::Page& page : chart.m_pages)
        for (const SongData::Note& note : page.m_notes)
            count += pick(note) ? 1 : 0;
    return count;
}

} // namespace

TEST_F(SampleDiscContentTest, EveryLanguageListsTheSameSongs)
{
    struct Program
    {
        const Edition* edition;
        std::vector<E_Language> languages;
    } programs[] = {
        {&kDebugEdition, {LANGUAGE_ENGLISH, LANGUAGE_FRENCH, LANGUAGE_SPANISH}},
        {&kNordicEdition, {LANGUAGE_DANISH, LANGUAGE_NORWEGIAN, LANGUAGE_SWEDISH, LANGUAGE_ENGLISH}},
        {&kEuropeEdition,
         {LANGUAGE_DUTCH, LANGUAGE_SPANISH, LANGUAGE_FRENCH, LANGUAGE_GERMAN, LANGUAGE_ITALIAN, LANGUAGE_ENGLISH}},
    };
    for (const Program& program : programs)
    {
        ScopedEdition edition(*program.edition);
        for (E_Language language : program.languages)
        {
            // The language is set inside the edition's scope, so both are in force when the
            // catalogue is loaded. Each language gets a fresh pack, and its five songs need five
            // leaderboard mappings.
            testlang::UseLanguage(language);
            Data::ContentPack pack;
            ASSERT_TRUE(Data::LoadAllContentPacks(pack)) << Language::GetLanguageCode();
            ASSERT_EQ(pack.m_songs.size(), 5u) << Language::GetLanguageCode();
            EXPECT_NE(pack.GetFESkin(pack.m_selectedFrontendSkinID), nullptr);
            EXPECT_EQ(pack.m_leaderboardData.GetMappedSongsCount(), 5u);
        }
    }
}

TEST_F(SampleDiscContentTest, EverySongIsCompleteAndEveryChartLoads)
{
    Data::ContentPack pack;
    ASSERT_TRUE(Data::LoadAllContentPacks(pack));
    // The award texts name these artists.
    for (const char* artist : {"3", "6", "8", "18"})
        EXPECT_NE(pack.GetArtist(artist), nullptr) << artist;

    for (const Data::Song* song : pack.m_songs)
    {
        // atoi gives 0 for text that does not start with a number, so this catches such ids as
        // well as zero and negative ones.
        EXPECT_GT(std::atoi(song->m_id.c_str()), 0) << song->m_name << ": ids are numbers";
        ASSERT_NE(song->m_av, nullptr) << song->m_name;
        EXPECT_NE(song->m_artist, nullptr) << song->m_name;
        EXPECT_FALSE(song->m_av->m_video_filename.empty());
        EXPECT_NE(pack.m_leaderboardData.GetSongMapping(song->m_id), "Invalid song mapping!!!");

        for (int part = Data::Song::kSolo; part < Data::Song::kNumParts; ++part)
        {
            // A song need not fill every part; an empty slot is not a fault.
            if (!song->m_data[part])
                continue;
            const SongData::Song chart = LoadPart(*song, static_cast<Data::Song::Part>(part));
            // Three pages are the least for an opening, a closing and something to sing between
            // them. The check is fatal because front and back need a page to exist.
            ASSERT_GE(chart.m_pages.size(), 3u) << song->m_name;
            // An opening page and a closing page that hold only their end markers frame the song.
            const SongData::Page& opening = chart.m_pages.front();
            const SongData::Page& closing = chart.m_pages.back();
            EXPECT_EQ(opening.m_LowestNote, 36u);
            EXPECT_EQ(closing.m_notes.size(), 1u);
            EXPECT_EQ(closing.m_notes[0].m_note, SongData::kPageEndMarker);
            EXPECT_GT(opening.GetStartTime(), 3.0f) << "a first page within 3 s stays hidden until 10.1 s";
            EXPECT_GE(closing.GetEndTime(), 28.0f) << song->m_name;
            EXPECT_LE(closing.GetEndTime(), 58.0f) << song->m_name;
            EXPECT_FALSE(chart.m_beats.empty());
            for (size_t i = 0; i < chart.m_pages.size(); ++i)
            {
                // Curve definitions use a page id as an index into m_pages, so id and position
                // have to agree.
                EXPECT_EQ(chart.m_pages[i].m_id, i) << song->m_name << ": page ids are page indices";
                EXPECT_LT(chart.m_pages[i].m_notes.size(), 100u);
            }
            EXPECT_LT(chart.GetLowestNote(), chart.GetHighestNote());
        }
    }
}

TEST_F(SampleDiscContentTest, EachSongShowsItsFeatures)
{
    Data::ContentPack pack;
    ASSERT_TRUE(Data::LoadAllContentPacks(pack));

    const SongData::Song plain = LoadPart(*pack.GetSong("10"), Data::Song::kSolo);
    EXPECT_EQ(CountNotes(plain, [](const SongData::Note& n) { return n.m_curve || n.m_rap || n.m_spoken; }), 0);

    const SongData::Song curves = LoadPart(*pack.GetSong("15"), Data::Song::kSolo);
    EXPECT_GE(CountNotes(curves, [](const SongData::Note& n) { return n.m_curve; }), 10);
    EXPECT_GE(CountNotes(curves, [](const SongData::Note& n) { return n.m_endTime - n.m_startTime >= 5.0f; }), 1);
    // The set counts a page once however many curved notes or definitions it has. A definition on
    // a page without curved notes adds nothing, so the size is the number of pages that have both.
    std::set<int> curvePages;
    for (const SongData::Song::CurveDef& def : curves.m_CurveDefinitions)
    {
        // Fatal, because pageId is used as an index on the next line.
        ASSERT_LT(def.pageId, static_cast<int>(curves.m_pages.size()));
        for (const SongData::Note& note : curves.m_pages[def.pageId].m_notes)
            if (note.m_curve)
                curvePages.insert(def.pageId);
    }
    EXPECT_EQ(curvePages.size(), 3u) << "curve definitions sit on pages with curved runs";

    const SongData::Song voices = LoadPart(*pack.GetSong("4"), Data::Song::kSolo);
    int bonusPages = 0, harmonyPages = 0;
    for (const SongData::Page& page : voices.m_pages)
    {
        bonusPages += page.m_bonusPage ? 1 : 0;
        harmonyPages += page.m_harmonies.empty() ? 0 : 1;
    }
    EXPECT_EQ(bonusPages, 3);
    EXPECT_GE(harmonyPages, 2);
    EXPECT_GE(CountNotes(voices, [](const SongData::Note& n) { return n.m_rap; }), 8);
    EXPECT_GE(CountNotes(voices, [](const SongData::Note& n) { return n.m_spoken; }), 2);

    // Two octaves, and every sung page ends with its own marker as charts usually do.
    const SongData::Song wide = LoadPart(*pack.GetSong("12"), Data::Song::kSolo);
    // The chart's range must read 47 to 73. Taking one off at each end leaves 48 to 72, which is
    // 24 semitones, or two octaves.
    EXPECT_EQ(wide.GetLowestNote() + 1, 48u);
    EXPECT_EQ(wide.GetHighestNote() - 1, 72u);
    // Skips the opening and closing pages. Writing i + 1 < size avoids size - 1, which would wrap
    // round for an empty unsigned count.
    for (size_t i = 1; i + 1 < wide.m_pages.size(); ++i)
    {
        const std::vector<SongData::Note>& notes = wide.m_pages[i].m_notes;
        EXPECT_GT(notes.size(), 1u) << "page " << i;
        EXPECT_EQ(notes.back().m_note, SongData::kPageEndMarker) << "page " << i;
    }

    const Data::Song& duet = *pack.GetSong("1");
    const SongData::Song both = LoadPart(duet, Data::Song::kSolo);
    const SongData::Song part1 = LoadPart(duet, Data::Song::kPart1);
    const SongData::Song part2 = LoadPart(duet, Data::Song::kPart2);
    // The three charts are compared page by page with one index, so their page counts must match
    // before the loop.
    ASSERT_EQ(part1.m_pages.size(), both.m_pages.size());
    ASSERT_EQ(part2.m_pages.size(), both.m_pages.size());
    std::set<Player::PlayerMicHolder> holders;
    for (size_t i = 1; i + 1 < both.m_pages.size(); ++i)
    {
        // The solo chart says who sings each page. On a Player1 page part 1 must have more than
        // one note and part 2 must not; when the holder is neither player alone, both parts must
        // have more than one.
        const Player::PlayerMicHolder holder = both.m_pages[i].m_MicHolder;
        holders.insert(holder);
        // Each part sings its own pages; on the other's pages it holds only the end marker.
        EXPECT_EQ(part1.m_pages[i].m_notes.size() > 1, holder != Player::PlayerMicHolder_Player2) << "page " << i;
        EXPECT_EQ(part2.m_pages[i].m_notes.size() > 1, holder != Player::PlayerMicHolder_Player1) << "page " << i;
    }
    // Three different holders must occur, so at least one page belongs to neither Player1 nor
    // Player2 alone.
    EXPECT_EQ(holders.size(), 3u);
}
