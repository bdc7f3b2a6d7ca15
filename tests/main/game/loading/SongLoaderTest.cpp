/*
 * Checks how chart XML is read into a song, with the optional curve file beside it, and how
 * damaged input is turned down. String builders assemble a chart, the scratch disc stores it under
 * the name that the loader will open, and the tests inspect the resulting pages, notes, beats and
 * curves. The loader also takes the duet settings from the global store, so the fixture publishes
 * one for the length of each test. A fault in the chart refuses the whole load and leaves the song
 * untouched, while a fault in the curve file costs no more than the curves.
 */
#include <gtest/gtest.h>

#include <string>

#include "main/game/data/DataStore.h"
#include "main/game/data/SongData.h"
#include "main/game/loading/SongLoader.h"
#include "support/host/ScratchDisc.h"

namespace
{

// Times are passed as text and flags as raw attributes, so the refusal tests can put in values
// such as "abc" or curve="yes" that numeric parameters could not express.
std::string Note(int pitch, const std::string& start, const std::string& end, const std::string& text = "la",
                 const std::string& flags = "")
{
    return "<Note midi_note=\"" + std::to_string(pitch) + "\" start=\"" + start + "\" end=\"" + end + "\" " + flags +
           ">" + text + "</Note>";
}

// A harmony is written without text, which the loader accepts here although it refuses a melody
// note that has none.
std::string Harmony(int pitch, const std::string& start, const std::string& end)
{
    return "<Note midi_note=\"" + std::to_string(pitch) + "\" start=\"" + start + "\" end=\"" + end + "\"/>";
}

// Both lists are written even when empty, since a page that lacks either element is refused. An
// empty Harmonies list is valid, but an empty Notes list is not.
std::string Page(const std::string& attrs, const std::string& notes, const std::string& harmonies = "")
{
    return "<Page " + attrs + "><Notes>" + notes + "</Notes><Harmonies>" + harmonies + "</Harmonies></Page>";
}

// The Beats element is left out when there are no beats, which also shows that a chart can load
// without one.
std::string Chart(const std::string& pages, const std::string& beats = "")
{
    return "<Song><Pages>" + pages + "</Pages>" + (beats.empty() ? "" : "<Beats>" + beats + "</Beats>") + "</Song>";
}

std::string OnePage(const std::string& attrs = "id=\"0\"") { return Page(attrs, Note(60, "4.0", "4.5")); }

const char* const kChart = "songs/Test/solo.xml";

class SongLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_saved = g_pDataStore;
        g_pDataStore = &m_store;
    }
    void TearDown() override { g_pDataStore = m_saved; }

    // Loads the chart text, expecting success.
    SongData::Song LoadChart(const std::string& xml, const std::string& name = kChart)
    {
        // The chart has to be on the disc before Load is called, and so does any curve file,
        // because Load looks for that by a name derived from the chart's.
        m_disc.Write(name, xml);
        SongData::Song song;
        // This check is non-fatal because a fatal one needs a function that returns void. After a
        // failed load the caller still receives the song, so tests guard their indexing with size
        // checks where it matters.
        EXPECT_TRUE(SongData::SongLoader::Load(name, &song));
        return song;
    }

    DataStore m_store;
    DataStore* m_saved = nullptr;
    ScratchDisc m_disc;
};

} // namespace

TEST_F(SongLoaderTest, ReadsNotesSyllablesHarmoniesAndPageFields)
{
    const std::string pages =
        Page("id=\"0\" microphone=\"player1\" bonus=\"1\"",
             Note(60, "4.0", "4.5", "Hel", "curve=\"0\"") + "<!-- comments are skipped -->" +
                 Note(62, "4.5", "5.0", "lo", "feedback=\"1\" rap=\"1\""),
             Harmony(55, "4.0", "5.0")) +
        Page("id=\"7\" microphone=\"both\"", "<Spoken midi_note=\"64\" start=\"6\" end=\"7\" spoken=\"1\">ah</Spoken>");
    const SongData::Song song = LoadChart(Chart(pages));

    ASSERT_EQ(song.m_pages.size(), 2u);
    const SongData::Page& first = song.m_pages[0];
    EXPECT_EQ(first.m_id, 0u);
    EXPECT_EQ(first.m_MicHolder, Player::PlayerMicHolder_Player1);
    EXPECT_TRUE(first.m_bonusPage);
    ASSERT_EQ(first.m_notes.size(), 2u);
    ASSERT_EQ(first.m_syllables.size(), 2u);
    EXPECT_EQ(first.GetPageLyrics(), " Hel lo");
    EXPECT_EQ(first.m_notes[1].m_note, 62);
    EXPECT_FLOAT_EQ(first.m_notes[1].m_startTime, 4.5f);
    EXPECT_TRUE(first.m_notes[1].m_rap);
    EXPECT_FALSE(first.m_notes[1].m_spoken);
    EXPECT_TRUE(first.m_notes[1].m_closeToTargetStart);
    EXPECT_TRUE(first.m_notes[1].m_closeToTargetEnd);
    ASSERT_EQ(first.m_harmonies.size(), 1u);
    // Loading already works out the range of each page, and the harmony at 55 sets the lower end
    // here. The song's own range is a separate step.
    EXPECT_EQ(first.m_LowestNote, 55u);
    EXPECT_EQ(first.m_HighestNote, 62u);

    const SongData::Page& second = song.m_pages[1];
    EXPECT_EQ(second.m_id, 7u);
    EXPECT_EQ(second.m_MicHolder, Player::PlayerMicHolder_Together);
    EXPECT_TRUE(second.m_notes[0].m_spoken);
    EXPECT_TRUE(second.m_harmonies.empty());
    EXPECT_TRUE(song.m_beats.empty());
    EXPECT_TRUE(song.m_CurveDefinitions.empty());
}

TEST_F(SongLoaderTest, MarkerBecomesAZeroLengthNoteEndingAtItsTime)
{
    const SongData::Song song =
        LoadChart(Chart(Page("id=\"0\"", Note(60, "11.0", "12.0") + Note(36, "12.5", "99", "."))));
    const SongData::Note& marker = song.m_pages[0].m_notes[1];
    EXPECT_NEAR(marker.m_startTime, 12.483f, 1e-4f);
    EXPECT_FLOAT_EQ(marker.m_endTime, 12.5f);
    EXPECT_EQ(song.m_pages[0].m_syllables[1].GetText(), "");
}

TEST_F(SongLoaderTest, CurveRunsCloseTheirGapsWithinAPageOnly)
{
    // When two curve notes follow each other, the later one is moved to start where the earlier
    // one ends, so the gap from 10.5 to 10.6 closes. Both notes must carry the flag: 11.2 stays
    // after a curve note because it is plain, and 11.5 stays because the note before it is plain.
    const std::string curve = "curve=\"1\"";
    const std::string pages =
        Page("id=\"0\"", Note(60, "10.0", "10.5", "a", curve) + Note(62, "10.6", "11.0", "b", curve) +
                             Note(64, "11.2", "11.4", "c") + Note(65, "11.5", "11.8", "d", curve)) +
        Page("id=\"1\"", Note(67, "12.0", "12.5", "e", curve));
    const SongData::Song song = LoadChart(Chart(pages));

    const std::vector<SongData::Note>& notes = song.m_pages[0].m_notes;
    EXPECT_FLOAT_EQ(notes[1].m_startTime, 10.5f);                   // chained to the curve note before it
    EXPECT_FLOAT_EQ(notes[2].m_startTime, 11.2f);                   // not a curve note
    EXPECT_FLOAT_EQ(notes[3].m_startTime, 11.5f);                   // the plain note broke the chain
    EXPECT_FLOAT_EQ(song.m_pages[1].m_notes[0].m_startTime, 12.0f); // no chain across pages
}

TEST_F(SongLoaderTest, AllSingStretchLastsUntilAPageChangesSinger)
{
    std::string pages;
    // A 2 starts a stretch in which everyone sings and a 1 hands over to another singer. For a 0
    // the attribute is left out, so those pages show what is inherited: pages 2 and 3 continue the
    // stretch begun on page 1, and page 5 is back to no change after the handover on page 4.
    const int switches[] = {0, 2, 0, 0, 1, 0};
    for (int i = 0; i < 6; ++i)
        pages += Page("id=\"" + std::to_string(i) + "\"" +
                          (switches[i] ? " switchplayers=\"" + std::to_string(switches[i]) + "\"" : ""),
                      Note(60, std::to_string(4 + i), std::to_string(4.5 + i)));
    const SongData::Song song = LoadChart(Chart(pages));

    const SongData::FamilySingingPart expected[] = {SongData::FamilySingNoChange,     SongData::FamilySingAllSing,
                                                    SongData::FamilySingAllSing,      SongData::FamilySingAllSing,
                                                    SongData::FamilySingChangeSinger, SongData::FamilySingNoChange};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(song.m_pages[i].m_familySinging, expected[i]) << "page " << i;
}

TEST_F(SongLoaderTest, BeatsComeEarlyButNeverBeforeTheStart)
{
    const SongData::Song song =
        LoadChart(Chart(OnePage(), "<Beat start=\"0.05\"/><Beat start=\"1.0\"/><Beat start=\"2.5\"/>"));
    ASSERT_EQ(song.m_beats.size(), 3u);
    // Beats are moved 0.075 seconds forward in time, so 1.0 becomes 0.925 and 2.5 becomes 2.425.
    // The first would land at -0.025 and is held at 0.
    EXPECT_FLOAT_EQ(song.m_beats[0], 0.0f);
    EXPECT_FLOAT_EQ(song.m_beats[1], 0.925f);
    EXPECT_FLOAT_EQ(song.m_beats[2], 2.425f);
}

TEST_F(SongLoaderTest, PartsTradePagesWhenTheSecondSingerStartsAOneMicrophoneDuet)
{
    struct Case
    {
        DuetMode mode;
        int firstToSing;
        Player::PlayerMicHolder player1Page, player2Page;
    } cases[] = {
        {DuetMode_SingleMicrophone, 1, Player::PlayerMicHolder_Player2, Player::PlayerMicHolder_Player1},
        {DuetMode_SingleMicrophone, 0, Player::PlayerMicHolder_Player1, Player::PlayerMicHolder_Player2},
        {DuetMode_DoubleMicrophone, 1, Player::PlayerMicHolder_Player1, Player::PlayerMicHolder_Player2},
    };
    // The last two pages show what the swap leaves alone. A page for both singers stays shared,
    // and "Player1" with a capital letter is not recognised, so that page gets no holder instead
    // of being refused.
    const std::string chart =
        Chart(OnePage("id=\"0\" microphone=\"player1\"") + OnePage("id=\"1\" microphone=\"player2\"") +
              OnePage("id=\"2\" microphone=\"both\"") + OnePage("id=\"3\" microphone=\"Player1\""));
    for (const Case& c : cases)
    {
        // The settings must be in the store before loading, because the holders are fixed while
        // the chart is read. Changing the mode later would need a new load.
        m_store.maingame.m_duetMode = c.mode;
        m_store.maingame.m_firstPlayerToSing = c.firstToSing;
        const SongData::Song song = LoadChart(chart);
        EXPECT_EQ(song.m_pages[0].m_MicHolder, c.player1Page) << c.mode << "/" << c.firstToSing;
        EXPECT_EQ(song.m_pages[1].m_MicHolder, c.player2Page) << c.mode << "/" << c.firstToSing;
        EXPECT_EQ(song.m_pages[2].m_MicHolder, Player::PlayerMicHolder_Together);
        EXPECT_EQ(song.m_pages[3].m_MicHolder, Player::PlayerMicHolder_NOP);
    }
}

TEST_F(SongLoaderTest, LoadReplacesTheSongAndResetsItsRange)
{
    SongData::Song song;
    // The song is filled with old beats, a page and a range so that leftovers would show. The new
    // chart has no beats, and the old ones must still go.
    song.m_beats = {1.0f, 2.0f};
    song.m_pages.push_back(SongData::Page(9, Player::PlayerMicHolder_NOP));
    song.m_LowestNote = 40;
    song.m_HighestNote = 90;

    m_disc.Write(kChart, Chart(OnePage()));
    ASSERT_TRUE(SongData::SongLoader::Load(kChart, &song));
    EXPECT_EQ(song.m_pages.size(), 1u);
    EXPECT_TRUE(song.m_beats.empty());
    // Load puts the range at its starting values, 80 and 0, and does not work it out from the note
    // at 60. The low bound is above the high one until UpdateRanges has run, so the range must not
    // be used before that.
    EXPECT_EQ(song.GetLowestNote(), 80u);
    EXPECT_EQ(song.GetHighestNote(), 0u);
}

TEST(SongLoaderNamesTest, CurveFileSitsBesideTheChart)
{
    // The name is cut at its last dot before the new extension is added, which is why "a.b.xml"
    // keeps its inner dot and becomes "a.b.bzd". A name without a dot simply gets the extension
    // appended.
    EXPECT_EQ(SongData::SongLoader::CurveFileName("songs/A/solo.xml"), "songs/A/solo.bzd");
    EXPECT_EQ(SongData::SongLoader::CurveFileName("songs/A/solo"), "songs/A/solo.bzd");
    EXPECT_EQ(SongData::SongLoader::CurveFileName("songs/A.b/solo"), "songs/A.bzd");
    EXPECT_EQ(SongData::SongLoader::CurveFileName("a.b.xml"), "a.b.bzd");
}

TEST_F(SongLoaderTest, CurveGroupsCarryOverThePointsTheyOmit)
{
    // Each Group yields one definition carrying the ids of its Curve, so two curves with three
    // groups give three entries. Point types 0 to 3 fill the first end point, the first control
    // point, the second control point and the second end point. The second group gives type 3
    // alone, so its other points must come from the group before it.
    m_disc.Write("songs/Test/solo.bzd", R"(<Curves><CurveDefinitions>
        <Curve curveId="4" pageId="1">
          <Group>
            <Point type="0" x="100" y="400"/><Point type="1" x="150" y="350"/>
            <Point type="2" x="250" y="350"/><Point type="3" x="300" y="400"/>
          </Group>
          <!-- a comment is not a point group -->
          <Group><Point type="3" x="500" y="420"/></Group>
        </Curve>
        <Curve curveId="0" pageId="2"><Group><Point type="0" x="7" y="8"/></Group></Curve>
      </CurveDefinitions></Curves>)");
    const SongData::Song song = LoadChart(Chart(OnePage()));

    ASSERT_EQ(song.m_CurveDefinitions.size(), 3u);
    const SongData::Song::CurveDef& first = song.m_CurveDefinitions[0];
    const SongData::Song::CurveDef& second = song.m_CurveDefinitions[1];
    EXPECT_EQ(first.curveId, 4);
    EXPECT_EQ(first.pageId, 1);
    EXPECT_FLOAT_EQ(first.curveShape.m_vControlPoint2.GetX(), 250.0f);
    EXPECT_FLOAT_EQ(first.curveShape.m_vEndPoint2.GetX(), 300.0f);
    EXPECT_FLOAT_EQ(second.curveShape.m_vEndPoint1.GetX(), 100.0f);
    EXPECT_FLOAT_EQ(second.curveShape.m_vControlPoint1.GetY(), 350.0f);
    EXPECT_FLOAT_EQ(second.curveShape.m_vEndPoint2.GetX(), 500.0f);
    EXPECT_FLOAT_EQ(second.curveShape.m_vEndPoint2.GetY(), 420.0f);
    // The working shape runs on across curves too; coefficients stay as constructed.
    const SongData::Song::CurveDef& third = song.m_CurveDefinitions[2];
    EXPECT_EQ(third.pageId, 2);
    EXPECT_FLOAT_EQ(third.curveShape.m_vEndPoint1.GetX(), 7.0f);
    // The third definition sets just its first end point, so this 500 was left by the second group
    // of the previous curve. The order of groups in the file therefore affects the result.
    EXPECT_FLOAT_EQ(third.curveShape.m_vEndPoint2.GetX(), 500.0f);
    EXPECT_EQ(third.curveShape.m_ax, 0.0f);
}

TEST_F(SongLoaderTest, MissingOrDamagedCurveFileLeavesTheChartWithoutCurves)
{
    // The cases run from no file at all, through an empty one and one without CurveDefinitions, to
    // a file cut short and ones with a bad coordinate or a bad id. All of them must still give a
    // playable chart with its one page.
    const char* const curveFiles[] = {
        nullptr,
        "",
        "<Curves><Other/></Curves>",
        "<Curves><CurveDefinitions><Curve curveId=\"0\" pageId=\"1\"><G><Point type=\"0\" x=\"1\"",
        "<Curves><CurveDefinitions><Curve curveId=\"0\" pageId=\"1\"><G><Point type=\"0\" x=\"1\" y=\"q\"/></G>"
        "</Curve></CurveDefinitions></Curves>",
        "<Curves><CurveDefinitions><Curve curveId=\"x\" pageId=\"1\"/></CurveDefinitions></Curves>",
    };
    int n = 0;
    for (const char* curveFile : curveFiles)
    {
        // Each case gets a chart name of its own, because a curve file written for an earlier case
        // would otherwise be picked up by the case that is meant to have none.
        const std::string chart = "songs/Test/case" + std::to_string(n++);
        if (curveFile)
            m_disc.Write(chart + ".bzd", curveFile);
        const SongData::Song song = LoadChart(Chart(OnePage()), chart + ".xml");
        EXPECT_EQ(song.m_pages.size(), 1u);
        EXPECT_TRUE(song.m_CurveDefinitions.empty()) << (curveFile ? curveFile : "(no file)");
    }
}

TEST_F(SongLoaderTest, DamagedChartsAreRefusedWithTheFileAndTheFault)
{
    std::string tooMany;
    // One note above the limit of 5000, all of them valid in themselves, so the count is the only
    // reason to refuse the page.
    for (int i = 0; i < 5001; ++i)
        tooMany += Note(60, "4", "4.1");
    // Cutting this text in half gives the truncated case. The full text is valid, so the refusal
    // there comes from the cut and not from its content.
    const std::string valid = Chart(OnePage() + OnePage("id=\"1\""));

    struct Case
    {
        const char* name;
        std::string xml;
        const char* fault;
    } cases[] = {
        {"empty file", "", "XML error"},
        {"truncated", valid.substr(0, valid.size() / 2), "XML error"},
        {"no root", "<!-- nothing -->", "no root"},
        {"no Pages", "<Song><Beats/></Song>", "no Pages"},
        {"no pages in Pages", "<Song><Pages/></Song>", "no pages"},
        {"page without Notes", Chart("<Page id=\"0\"><Harmonies/></Page>"), "no Notes"},
        {"page without Harmonies", Chart("<Page id=\"0\"><Notes>" + Note(60, "4", "5") + "</Notes></Page>"),
         "no Harmonies"},
        {"empty Notes", Chart(OnePage() + Page("id=\"1\"", "")), "page 1 has no notes"},
        {"pitch above MIDI", Chart(Page("id=\"0\"", Note(200, "4", "5"))), "midi_note 200"},
        {"pitch below the table", Chart(Page("id=\"0\"", Note(10, "4", "5"))), "midi_note 10"},
        {"harmony pitch out of range", Chart(Page("id=\"0\"", Note(60, "4", "5"), Harmony(128, "4", "5"))),
         "midi_note 128"},
        {"pitch not a number", Chart(Page("id=\"0\"", "<Note midi_note=\"C4\" start=\"4\" end=\"5\">la</Note>")),
         "'midi_note' is not a whole number"},
        {"start not a number", Chart(Page("id=\"0\"", Note(60, "abc", "5"))), "'start' is not a number"},
        {"end missing", Chart(Page("id=\"0\"", "<Note midi_note=\"60\" start=\"4\">la</Note>")), "'end' is missing"},
        {"flag not a number", Chart(Page("id=\"0\"", Note(60, "4", "5", "la", "curve=\"yes\""))), "'curve'"},
        {"page id missing", Chart(Page("bonus=\"1\"", Note(60, "4", "5"))), "'id' is missing"},
        {"negative page id", Chart(Page("id=\"-2\"", Note(60, "4", "5"))), "negative"},
        {"bad family action", Chart(Page("id=\"0\" switchplayers=\"7\"", Note(60, "4", "5"))), "switchplayers 7"},
        {"note without text", Chart(Page("id=\"0\"", Note(60, "4", "5", ""))), "has no text"},
        {"too many notes", Chart(Page("id=\"0\"", tooMany)), "more than 5000"},
        {"beat not a number", Chart(OnePage(), "<Beat start=\"soon\"/>"), "'start' is not a number"},
    };

    for (const Case& c : cases)
    {
        m_disc.Write(kChart, c.xml);
        SongData::Song song;
        // The single beat marks the song as it was before the call. If Load cleared its target
        // before finding the fault, the count below would be 0 instead of 1.
        song.m_beats = {42.0f};
        // The loader reports its reason on standard output. Each capture has to be ended before
        // the next round starts one, so the log is collected right after the load and before any
        // check.
        testing::internal::CaptureStdout();
        const bool loaded = SongData::SongLoader::Load(kChart, &song);
        const std::string log = testing::internal::GetCapturedStdout();

        EXPECT_FALSE(loaded) << c.name;
        // The log must name both the chart and the particular fault. Otherwise a case could pass
        // by being refused for some other reason than the one it was built for.
        EXPECT_NE(log.find(std::string("Chart '") + kChart + "' refused"), std::string::npos) << c.name << ": " << log;
        EXPECT_NE(log.find(c.fault), std::string::npos) << c.name << ": " << log;
        // A refused chart leaves the song as it was.
        EXPECT_TRUE(song.m_pages.empty()) << c.name;
        EXPECT_EQ(song.m_beats.size(), 1u) << c.name;
    }
}

TEST_F(SongLoaderTest, MissingChartIsRefused)
{
    SongData::Song song;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(SongData::SongLoader::Load("songs/Nowhere/solo.xml", &song));
    const std::string log = testing::internal::GetCapturedStdout();
    // A chart that does not exist is reported in the same form as a damaged one, so callers have
    // one failure path: a false result and a log line naming the file.
    EXPECT_NE(log.find("Chart 'songs/Nowhere/solo.xml' refused"), std::string::npos) << log;
}
