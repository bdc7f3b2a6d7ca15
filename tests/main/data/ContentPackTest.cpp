/*
 * Checks how the content pack loader turns two XML catalogues, a main one with skins and settings
 * and one for the current language, into linked records. The tests write both files to a scratch
 * disc, load them into the fixture's pack and then look at the records and at what was printed to
 * stdout. Broken catalogues must be refused with a message and leave the pack empty, while smaller
 * slips must be mended and the load must succeed. Some results depend on the edition that is
 * active, so those tests switch it for a scope.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "main/data/ContentPack.h"
#include "main/data/ContentPackLoader.h"
#include "main/utils/Language.h"
#include "support/host/ScratchDisc.h"
#include "support/host/TestEdition.h"
#include "support/host/TestHost.h"
#include "support/main/TestLanguage.h"

namespace
{

// The selected frontend skin is the second one listed, so a correct selection cannot be mistaken
// for the fallback to skin "0". The setting without a value must not make the load fail.
const char* const kMainFile = R"(<Content>
  <Frontend_skins><Skin id="0" root="skins/0" name="Sunrise"/><Skin id="Neon" root="skins/n" name="Neon"/></Frontend_skins>
  <Game_skins><Skin id="game/skins/Trillo/skin.lua"/></Game_skins>
  <Game_settings>
    <Setting name="game_name" value="Test Disc"/>
    <Setting name="unknown" />
    <Setting name="frontend_Skin" value="Neon"/>
    <Setting name="game_skin" value="game/skins/Trillo/skin.lua"/>
  </Game_settings>
</Content>)";

// Builds a language catalogue around the given Song elements; extra lands after the last table,
// just before the closing tag. Artist "3" is listed twice on purpose. The damage tests cut pieces
// out by their exact text, so a change of spacing or attribute order here must be repeated there.
std::string LanguageFile(const std::string& songs, const std::string& extra = "")
{
    return R"(<Content>
  <Artist_table>
    <Artist id="3" name="First" gender="male"/><Artist id="3" name="Second"/><Artist id="6" name="Other" gender="x"/>
  </Artist_table>
  <SongData_table>
    <SongData id="a" name="A" filename="songs/A/solo.xml"/>
    <SongData id="b1" name="B1" filename="songs/B/part1.xml" hidden_harmonies="true" requires_small_text="false"/>
    <SongData id="b2" name="B2" filename="songs/B/part2.xml" requires_small_text="true"/>
  </SongData_table>
  <AV_table><AV id="v" video_filename="songs/A/video.vid" thumb_filename="songs/A/thumb.tex"/></AV_table>
  <Song_table>)" +
           songs + R"(</Song_table>
  <Leaderboard_table><Mappings><Map song="10" leaderboard="0"/><Map song="1" leaderboard="3"/></Mappings></Leaderboard_table>
)" + extra +
           "</Content>";
}

// The duet names part1 twice, first with b2 and then with b1, to show which one stays. Its last
// entry uses b2 again for part2, so one chart record can serve several slots.
const char* const kSongs = R"(
    <Song id="10" name="Solo" av_id="v" artist_id="3"><SongData id="a" part="solo"/></Song>
    <Song id="1" name="Duet" av_id="v" artist_id="6">
      <SongData id="a" part="solo"/><SongData id="b2" part="part1"/><SongData id="b1" part="part1"/><SongData id="b2" part="part2"/>
    </Song>)";

// Owns the scratch disc and the pack that the tests fill. GoogleTest builds a new fixture for each
// test, so both start fresh, but the language is global and has to be restored.
class CatalogueTest : public ::testing::Test
{
protected:
    void TearDown() override { testlang::RestoreLanguage(); }

    // The language tables come from the sample disc; the catalogue from the test's own.
    void UseLanguage(E_Language language)
    {
        // The order matters: the language is chosen while the default disc is mounted, and only
        // then does the second restart move the disc root to m_disc.
        testhost::RestartSettings(testhost::DefaultSettings());
        testlang::UseLanguage(language);
        host::HostSettings settings = testhost::DefaultSettings();
        settings.discRoot = m_disc.Root();
        testhost::RestartSettings(settings);
    }

    // Writes both catalogues, loads them into m_pack and hands back the result, with the printed
    // text in log if the caller wants it. The language text always goes to the English file,
    // whatever language is current.
    bool Load(const std::string& language, std::string* log = nullptr)
    {
        m_disc.Write("game/content.xml", kMainFile);
        m_disc.Write("game/content_en.xml", language);
        // GoogleTest allows one stdout capture at a time, so callers must not have one open around
        // Load, and this one is closed before returning.
        testing::internal::CaptureStdout();
        const bool loaded = Data::LoadAllContentPacks(m_pack);
        const std::string printed = testing::internal::GetCapturedStdout();
        if (log)
            *log = printed;
        return loaded;
    }

    ScratchDisc m_disc;
    Data::ContentPack m_pack;
};

} // namespace

TEST_F(CatalogueTest, RecordsAreLinkedIntoSongs)
{
    ASSERT_TRUE(Load(LanguageFile(kSongs)));

    EXPECT_EQ(m_pack.m_gameName, "Test Disc");
    EXPECT_EQ(m_pack.m_selectedFrontendSkinID, "Neon");
    EXPECT_EQ(m_pack.m_selectedGameSkinID, "game/skins/Trillo/skin.lua");
    ASSERT_NE(m_pack.GetFESkin("Neon"), nullptr);
    EXPECT_EQ(m_pack.GetFESkin("Neon")->m_root, "skins/n");
    EXPECT_EQ(m_pack.m_gameSkins.size(), 1u);

    // The first artist of an id wins, without a word.
    ASSERT_EQ(m_pack.m_artists.size(), 2u);
    EXPECT_EQ(m_pack.GetArtist("3")->m_name, "First");
    // "male" is stored as 0, and the unknown value "x" of artist "6" as 1.
    EXPECT_EQ(m_pack.GetArtist("3")->m_gender, 0);
    EXPECT_EQ(m_pack.GetArtist("6")->m_gender, 1);

    EXPECT_TRUE(m_pack.GetSongData("b1")->m_hasHiddenHarmonies);
    EXPECT_FALSE(m_pack.GetSongData("b1")->m_requiresSmallText);
    EXPECT_TRUE(m_pack.GetSongData("b2")->m_requiresSmallText);
    EXPECT_FALSE(m_pack.GetSongData("a")->m_hasHiddenHarmonies);
    EXPECT_EQ(m_pack.GetSongData("a")->GetFilename(), "songs/A/solo.xml");

    const Data::Song* solo = m_pack.GetSong("10");
    ASSERT_NE(solo, nullptr);
    // Comparing addresses shows that a song points at the pack's own records instead of holding
    // copies.
    EXPECT_EQ(solo->m_av, m_pack.GetAudioVisual("v"));
    EXPECT_EQ(solo->m_artist, m_pack.GetArtist("3"));
    EXPECT_EQ(solo->m_data[Data::Song::kSolo], m_pack.GetSongData("a"));
    EXPECT_EQ(solo->m_data[Data::Song::kPart1], nullptr);
    EXPECT_EQ(solo->m_data[Data::Song::kPart2], nullptr);
    // Loading the catalogue leaves the texture at 0; textures belong to the separate
    // LoadSongTextures call.
    EXPECT_EQ(solo->m_texture, 0);

    // A slot named twice keeps the later chart.
    const Data::Song* duet = m_pack.GetSong("1");
    ASSERT_NE(duet, nullptr);
    EXPECT_EQ(duet->m_data[Data::Song::kPart1], m_pack.GetSongData("b1"));
    EXPECT_EQ(duet->m_data[Data::Song::kPart2], m_pack.GetSongData("b2"));

    EXPECT_EQ(m_pack.m_leaderboardData.GetSongMapping("1"), "3");
}

TEST_F(CatalogueTest, MissesAreReportedAndAnswerNull)
{
    // All three references of this song lead nowhere, yet the load succeeds and the song is kept
    // with null links.
    ASSERT_TRUE(Load(LanguageFile(
        R"(<Song id="5" name="Lost" av_id="nope" artist_id="99"><SongData id="zz" part="solo"/></Song>)")));
    const Data::Song* song = m_pack.GetSong("5");
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(song->m_av, nullptr);
    EXPECT_EQ(song->m_artist, nullptr);
    EXPECT_EQ(song->m_data[Data::Song::kSolo], nullptr);

    // Lambdas without captures convert to plain function pointers, and const void* lets lookups
    // with different record types share one table. The pack therefore comes in as a parameter.
    struct Case
    {
        const void* (*lookUp)(Data::ContentPack&);
        const char* message;
    } cases[] = {
        {[](Data::ContentPack& p) -> const void* { return p.GetArtist("x"); },
         "Can't find artist in content pack, id = 'x'"},
        {[](Data::ContentPack& p) -> const void* { return p.GetSongData("x"); },
         "Can't find song data in content pack, id = 'x'"},
        {[](Data::ContentPack& p) -> const void* { return p.GetAudioVisual("x"); },
         "Can't find Audio Visual data in content pack, id = 'x'"},
        {[](Data::ContentPack& p) -> const void* { return p.GetSong("x"); },
         "Can't find song in content pack, id = 'x'"},
        {[](Data::ContentPack& p) -> const void* { return p.GetFESkin("x"); },
         "Can't find frontend skin in content pack, id = 'x'"},
    };
    for (const Case& c : cases)
    {
        testing::internal::CaptureStdout();
        EXPECT_EQ(c.lookUp(m_pack), nullptr);
        const std::string log = testing::internal::GetCapturedStdout();
        // The whole output is compared, so a lookup that prints anything beyond the heading and
        // its message fails.
        EXPECT_EQ(log, std::string("\n\nError\n") + c.message + "\n");
    }
}

TEST_F(CatalogueTest, TheLaterCodeStateKeepsNoLeaderboards)
{
    ScopedEdition ntsc(kNtscEdition);
    // Not even a missing table is noticed.
    std::string file = LanguageFile(kSongs);
    // 20 is the length of the closing tag "</Leaderboard_table>". The erased length is the
    // position of that tag plus 20, minus the start of the opening tag, so the table goes
    // completely.
    file.erase(file.find("<Leaderboard_table>"),
               file.find("</Leaderboard_table>") + 20 - file.find("<Leaderboard_table>"));
    ASSERT_TRUE(Load(file));
    EXPECT_EQ(m_pack.m_leaderboardData.GetMappedSongsCount(), 0u);
    EXPECT_NE(m_pack.GetSong("1"), nullptr);
}

TEST_F(CatalogueTest, ReadsTheCatalogueOfTheCurrentLanguage)
{
    // Song "77" stands only in the French file, and the English file written by Load holds two
    // songs. Finding "77" and a count of 1 proves that the French file was read and that the two
    // were not merged.
    m_disc.Write("game/content_fr.xml", LanguageFile(R"(<Song id="77" name="Chanson" av_id="v" artist_id="3"/>)"));
    UseLanguage(LANGUAGE_FRENCH);
    ASSERT_TRUE(Load(LanguageFile(kSongs)));
    EXPECT_NE(m_pack.GetSong("77"), nullptr);
    EXPECT_EQ(m_pack.m_songs.size(), 1u);
}

TEST_F(CatalogueTest, DamagedCataloguesAreRefusedAndLeaveThePackEmpty)
{
    std::string valid = LanguageFile(kSongs);
    // Removes the first occurrence of the piece. The piece must exist in the valid text: otherwise
    // find returns npos and erase throws std::out_of_range.
    const auto without = [&valid](const std::string& piece) {
        std::string damaged = valid;
        damaged.erase(damaged.find(piece), piece.size());
        return damaged;
    };
    // Renaming a table (open and close tags) hides it from the loader.
    const auto renamed = [&valid](const std::string& from) {
        std::string damaged = valid;
        // The search resumes at the spot just replaced. It ends because "Renamed" contains none of
        // the table names passed in.
        for (size_t at = damaged.find(from); at != std::string::npos; at = damaged.find(from, at))
            damaged.replace(at, from.size(), "Renamed");
        return damaged;
    };
    // Each case damages one thing, and fault is the part of the message that must name it. The two
    // cases that are no longer well-formed XML are expected to report just the refusal of the
    // file.
    struct Case
    {
        const char* name;
        std::string xml;
        const char* fault;
    } cases[] = {
        {"empty file", "", "content_en.xml' refused"},
        {"truncated", valid.substr(0, valid.size() / 2), "content_en.xml' refused"},
        {"no artists", renamed("Artist_table"), "no Artist_table"},
        {"artist without name", without(R"( name="Other")"), "Artist has no 'name'"},
        {"chart without file", without(R"( filename="songs/A/solo.xml")"), "SongData has no 'filename'"},
        {"video without thumbnail", without(R"( thumb_filename="songs/A/thumb.tex")"), "AV has no 'thumb_filename'"},
        {"no songs", renamed("Song_table"), "no Song_table"},
        {"no leaderboards", renamed("Leaderboard_table"), "no Leaderboard_table"},
        {"no mappings", renamed("Mappings"), "no Mappings"},
        {"map without board", without(R"( leaderboard="3")"), "Map has no 'leaderboard'"},
    };
    for (const Case& c : cases)
    {
        std::string log;
        EXPECT_FALSE(Load(c.xml, &log)) << c.name;
        EXPECT_NE(log.find("Catalogue 'game/content_en.xml' refused"), std::string::npos) << c.name << ": " << log;
        EXPECT_NE(log.find(c.fault), std::string::npos) << c.name << ": " << log;
        // The same pack serves all cases without a Clear between them, which works because a
        // refused load leaves nothing behind.
        EXPECT_TRUE(m_pack.m_songs.empty() && m_pack.m_artists.empty() && m_pack.m_feSkins.empty()) << c.name;
    }

    // A fault in an element is reported with its line number, but a file without a root element
    // has no line to point at, so the two messages differ in form.
    struct MainCase
    {
        const char* xml;
        const char* message;
    } mainCases[] = {
        {"<Content><Frontend_skins><Skin id=\"0\" root=\"r\"/></Frontend_skins></Content>",
         "Catalogue 'game/content.xml' refused, line 1: Skin has no 'name'"},
        {"<!-- no content -->", "Catalogue 'game/content.xml' refused: no root element"},
    };
    for (const MainCase& c : mainCases)
    {
        m_disc.Write("game/content.xml", c.xml);
        testing::internal::CaptureStdout();
        EXPECT_FALSE(Data::LoadAllContentPacks(m_pack));
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_NE(log.find(c.message), std::string::npos) << log;
    }
}

// Authoring slips are mended the same way in every program, with one line where logging is on.
TEST_F(CatalogueTest, AuthoringSlipsAreMendedInEveryProgram)
{
    // Changes the first occurrence only. As with erase above, text that is not found would make
    // replace throw.
    const auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const std::string songs = LanguageFile(kSongs);
    // Each case carries both catalogues with one slip between them, and a check of how it was
    // mended. A flag other than lower-case "true" counts as false, the first of two songs with one
    // id stays, and an unknown part is dropped. A skin id that differs only in case takes the
    // listed spelling, and one that matches nothing falls back to skin "0".
    struct Case
    {
        const char* name;
        std::string main, language;
        void (*check)(Data::ContentPack&);
    } cases[] = {
        {"flag in capitals", kMainFile, replaced(songs, "hidden_harmonies=\"true\"", "hidden_harmonies=\"TRUE\""),
         [](Data::ContentPack& pack) { EXPECT_FALSE(pack.GetSongData("b1")->m_hasHiddenHarmonies); }},
        {"duplicate song id", kMainFile,
         LanguageFile(std::string(kSongs) + R"(<Song id="10" name="Again" av_id="v" artist_id="3"/>)"),
         [](Data::ContentPack& pack) {
             // The fatal ASSERT is allowed here because the lambda returns void. The count of 2
             // shows that the repeated song was not added as a third record.
             ASSERT_EQ(pack.m_songs.size(), 2u);
             EXPECT_EQ(pack.GetSong("10")->m_name, "Solo");
         }},
        {"unknown part", kMainFile, replaced(songs, "id=\"b2\" part=\"part2\"", "id=\"b2\" part=\"chorus\""),
         [](Data::ContentPack& pack) {
             // With "chorus" dropped, the earlier entries still apply: b1 remains in part1 and
             // part2 is never filled.
             const Data::Song* duet = pack.GetSong("1");
             EXPECT_EQ(duet->m_data[Data::Song::kPart1], pack.GetSongData("b1"));
             EXPECT_EQ(duet->m_data[Data::Song::kPart2], nullptr);
         }},
        {"skin id in the wrong case", replaced(kMainFile, "value=\"Neon\"", "value=\"neon\""), songs,
         [](Data::ContentPack& pack) { EXPECT_EQ(pack.m_selectedFrontendSkinID, "Neon"); }},
        {"skin that is not there", replaced(kMainFile, "value=\"Neon\"", "value=\"Jazz\""), songs,
         [](Data::ContentPack& pack) { EXPECT_EQ(pack.m_selectedFrontendSkinID, "0"); }},
    };
    const auto lines = [](const std::string& log) { return std::count(log.begin(), log.end(), '\n'); };
    for (const Edition* edition : {&kDebugEdition, &kNtscEdition, &kNordicEdition, &kEuropeEdition})
    {
        ScopedEdition program(*edition);
        std::string cleanLog;
        // The clean load gives the number of lines this edition prints anyway, so that the cases
        // below can be measured against it.
        ASSERT_TRUE(Load(songs, &cleanLog));
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(edition->programName) + ": " + c.name);
            // A successful load leaves the pack full, so it is emptied before the next one;
            // otherwise records of the previous case would mix with the new ones.
            m_pack.Clear();
            m_disc.Write("game/content.xml", c.main);
            m_disc.Write("game/content_en.xml", c.language);
            testing::internal::CaptureStdout();
            const bool loaded = Data::LoadAllContentPacks(m_pack);
            const std::string log = testing::internal::GetCapturedStdout();
            ASSERT_TRUE(loaded) << log;
            c.check(m_pack);
            // A slip costs exactly one more line than the clean load where debugChecks is on, and
            // none where it is off. The mending itself is checked in both.
            EXPECT_EQ(lines(log), lines(cleanLog) + (edition->debugChecks ? 1 : 0)) << log;
        }
        // Leaves an empty pack for the next edition's clean load and for the refusal below.
        m_pack.Clear();
    }

    // With no skin to fall back on, the catalogue is refused.
    m_disc.Write("game/content.xml", "<Content><Frontend_skins/><Game_skins/><Game_settings>"
                                     "<Setting name=\"frontend_Skin\" value=\"0\"/></Game_settings></Content>");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(Data::LoadAllContentPacks(m_pack));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("no Frontend Skin to select"), std::string::npos) << log;
}

TEST_F(CatalogueTest, ASongWithoutItsAudioVisualRecordShowsNoThumbnail)
{
    // The song's av_id matches no record, yet the catalogue loads. The fault shows again when
    // textures are loaded: the song is reported by id and its texture stays 0.
    ASSERT_TRUE(Load(LanguageFile(R"(<Song id="7" name="Lost" av_id="none"><SongData id="a" part="solo"/></Song>)")));
    testing::internal::CaptureStdout();
    Data::LoadSongTextures(m_pack);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(m_pack.GetSong("7")->m_texture, 0);
    EXPECT_NE(log.find("song '7' has no audio-visual record"), std::string::npos) << log;
}
