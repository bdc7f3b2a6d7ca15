/*
 * Checks which of 48 awards AwardsDb grants for given results. SongBench puts its own DataStore
 * behind g_pDataStore, notes how each award looks at the start, and after CheckAwards compares
 * them with what a case expects. Song tests fill in the singers' statistics and scores first and
 * then call Sing, since the check reads the store at that moment. The large table runs each case
 * on a new bench, while the fixture tests keep one bench across several songs to follow progress.
 * Lessons and themes go through CheckAwards with other arguments.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "main/awards/AcademyInfo.h"
#include "main/awards/AwardsDb.h"
#include "main/data/ContentPack.h"
#include "main/game/data/DataStore.h"
#include "support/host/TestEdition.h"
#include "support/main/TestAwards.h"

namespace
{
typedef GameInitData G;
typedef std::map<int, std::string> Progress;

// A single-shot award shows "won" once complete; every other award its progress text.
std::string State(const AwardsDb& db, unsigned int index)
{
    const Award& award = *db.GetAwardFromIndex(index);
    return award.GetCollectType() == 0 ? (award.IsComplete() ? "won" : "") : award.GetProgress();
}

// Results of one song in a store of the test's own, with the world the awards reach.
class SongBench
{
public:
    // The old store pointer is saved before the body redirects it, and the destructor puts it
    // back, so that the next bench or test does not inherit this one's store.
    SongBench() : m_catalogue({"10", "4", "15", "x"}), m_db(&m_catalogue.pack), m_saved(g_pDataStore)
    {
        g_pDataStore = &m_store;
        for (PlayerStatsData& stats : m_store.songStats.m_playerStats)
        {
            // Without a place neither singer counts as entered in the table; a case that needs one
            // sets it.
            stats.m_highScoreTablePos = PlayerStatsData::kNoHighScorePlace;
        }
        // Flair counts as top from one below this: 14 ticks award 38 and 13 does not.
        m_store.songStats.m_playerStats[0].m_maxFlair = 15;
        for (unsigned int i = 0; i < 48; ++i)
        {
            // Taken from the new database, as some awards do not start from nothing: the
            // catalogue's song lists already stand at 1/4.
            m_fresh[i] = State(m_db, i);
        }
    }
    ~SongBench() { g_pDataStore = m_saved; }
    SongBench(const SongBench&) = delete;
    SongBench& operator=(const SongBench&) = delete;

    void Sing(const std::string& song, G::GameMode mode)
    {
        G& match = *m_store.matches.GetCurrentMatch();
        match.m_songId = song;
        match.m_gameMode = mode;
        m_db.CheckAwards(1);
    }
    PlayerStatsData& Stats(int singer) { return m_store.songStats.m_playerStats[singer]; }
    void Scores(int s0, int s1)
    {
        m_store.out.m_score[0].m_finalTotal = s0;
        m_store.out.m_score[1].m_finalTotal = s1;
    }
    void Difficulty(G::DifficultyLevel d0, G::DifficultyLevel d1)
    {
        m_store.matches.GetCurrentMatch()->m_difficultyLevel[0] = d0;
        m_store.matches.GetCurrentMatch()->m_difficultyLevel[1] = d1;
    }
    // Every award is as expected or as it started, but for the two that move with every song and
    // the one that counts the others.
    void ExpectOnly(const Progress& expected)
    {
        for (unsigned int i = 0; i < 48; ++i)
        {
            if (i == 40 || i == 42 || i == 43)
            {
                continue;
            }
            const auto found = expected.find(static_cast<int>(i));
            // An award that the case does not list has to look as it did at the start, so an
            // unexpected win fails too.
            EXPECT_EQ(State(m_db, i), found != expected.end() ? found->second : m_fresh[i]) << "award " << i;
        }
    }

    awardtest::World m_world;
    awardtest::Catalogue m_catalogue;
    AwardsDb m_db;
    DataStore m_store;
    DataStore* m_saved;
    std::string m_fresh[48];
};

// One row of the table: results fills the store, expected lists only the awards that change, and a
// null edition means the debug edition.
struct SongCase
{
    const char* name;
    const char* song;
    G::GameMode mode;
    std::function<void(SongBench&)> results;
    Progress expected;
    const Edition* edition;
};

// Gives each TEST_F a new bench. The table test uses the separate suite name AwardChecks, as
// GoogleTest does not allow TEST and TEST_F in one suite.
class AwardChecksTest : public ::testing::Test, public SongBench
{
};

const G::DifficultyLevel kM = G::kMedium;
const G::DifficultyLevel kH = G::kHard;

TEST(AwardChecks, EachSongAwardFiresExactlyWhenItsConditionIsMet)
{
    // Several rows come in pairs around a limit: a 5.0 note wins award 4 and 4.99 does not; a duet
    // total of 1250000 wins award 25 and 1249999 does not. In single mode 800001 points move award
    // 6, and 1000001 move award 15 as well.
    const SongCase cases[] = {
        {"long note", "15", G::kSingle, [](SongBench& t) { t.Stats(0).m_longestNote = 5.0f; }, {{4, "won"}}, nullptr},
        {"long note just short", "15", G::kSingle, [](SongBench& t) { t.Stats(0).m_longestNote = 4.99f; }, {}, nullptr},
        {"curves",
         "18",
         G::kSingle,
         [](SongBench& t) {
             // 7.0 hit out of 10.0 is 70 percent, just enough; the next row has 69.
             t.Stats(0).m_curveHitTime = 7.0f;
             t.Stats(0).m_curveMissedTime = 3.0f;
         },
         {{5, "won"}},
         nullptr},
        {"curves just short",
         "18",
         G::kSingle,
         [](SongBench& t) {
             t.Stats(0).m_curveHitTime = 6.9f;
             t.Stats(0).m_curveMissedTime = 3.1f;
         },
         {},
         nullptr},
        {"curves of the second singer against their own time",
         "18",
         G::kDuet,
         [](SongBench& t) {
             t.Stats(1).m_curveHitTime = 2.0f;
             t.Stats(1).m_curveMissedTime = 0.5f;
         },
         {{5, "won"}},
         nullptr},
        {"curves missed by the second singer",
         "18",
         G::kDuet,
         [](SongBench& t) {
             // Alone the singers reach 10 and 7 percent. The second singer's 7.0 set against the
             // first singer's total of 10.0 would give 70 and win.
             t.Stats(0).m_curveHitTime = 1.0f;
             t.Stats(0).m_curveMissedTime = 9.0f;
             t.Stats(1).m_curveHitTime = 7.0f;
             t.Stats(1).m_curveMissedTime = 93.0f;
         },
         {},
         nullptr},
        {"page bonus on 23",
         "23",
         G::kSingle,
         [](SongBench& t) { t.Stats(0).m_pageBonusCollected = 1; },
         {{9, "won"}, {8, "1/2"}},
         nullptr},
        {"22 on your own, entered, four stars",
         "22",
         G::kSingle_OnYourOwn,
         [](SongBench& t) {
             // One song can move several awards: fifth place and 800001 points win award 12 and
             // move four others by one.
             t.Stats(0).m_highScoreTablePos = 5;
             t.Scores(800001, 0);
         },
         {{12, "won"}, {8, "1/2"}, {10, "1/2"}, {11, "1/2"}, {6, "1/150"}},
         nullptr},
        {"16 on four stars",
         "16",
         G::kSingle,
         [](SongBench& t) { t.Scores(800001, 0); },
         {{13, "won"}, {6, "1/150"}},
         nullptr},
        {"16 in versus", "16", G::kVersus, [](SongBench& t) { t.Scores(800001, 0); }, {{6, "1/150"}}, nullptr},
        {"20 as a family", "20", G::kFamily, [](SongBench&) {}, {{16, "1/2"}, {19, "1/20"}}, nullptr},
        {"8 at the top of the table",
         "8",
         G::kSingle,
         [](SongBench& t) { t.Stats(1).m_highScoreTablePos = 1; },
         {{22, "won"}, {20, "1/3"}},
         nullptr},
        {"5 in versus on hard",
         "5",
         G::kVersus,
         [](SongBench& t) {
             t.Difficulty(kM, kH);
             t.Scores(0, 800001);
         },
         {{28, "won"}, {20, "1/3"}, {23, "1/3"}, {6, "1/150"}, {30, "1/3"}},
         nullptr},
        {"duet of song 1", "1", G::kDuet, [](SongBench&) {}, {{24, "won"}}, nullptr},
        {"duet of song 2 at the total",
         "2",
         G::kDuet,
         [](SongBench& t) { t.Scores(600000, 650000); },
         {{25, "won"}, {6, "1/150"}},
         nullptr},
        {"duet of song 2 one point short",
         "2",
         G::kDuet,
         [](SongBench& t) { t.Scores(600000, 649999); },
         {{6, "1/150"}},
         nullptr},
        {"10 entered with two pages and five stars",
         "10",
         G::kSingle,
         [](SongBench& t) {
             // Award 41 goes to 2/4 because its list began at 1/4. Award 7 stays put, since its
             // song list asks for exactly three pages, as the rows for song 4 show.
             t.Stats(0).m_highScoreTablePos = 3;
             t.Stats(0).m_pageBonusCollected = 2;
             t.Scores(1000001, 0);
         },
         {{32, "1/2"}, {33, "won"}, {35, "1/2"}, {6, "1/150"}, {15, "1/15"}, {41, "2/4"}},
         nullptr},
        {"11 with three awesome bonuses",
         "11",
         G::kSingle,
         [](SongBench& t) { t.Stats(0).m_numAwesomeBonusesRecieved = 3; },
         {{34, "won"}, {39, "1/10"}},
         nullptr},
        {"6 at flair five",
         "6",
         G::kSingle,
         [](SongBench& t) { t.Stats(0).m_highestFlair = 5; },
         {{36, "won"}},
         nullptr},
        {"37 with the second singer's pages",
         "37",
         G::kSingle,
         [](SongBench& t) { t.Stats(1).m_pageBonusCollected = 2; },
         {{37, "won"}},
         nullptr},
        {"4 with exactly three pages",
         "4",
         G::kSingle,
         [](SongBench& t) { t.Stats(0).m_pageBonusCollected = 3; },
         {{45, "won"}, {44, "1/2"}, {7, "2/4"}},
         nullptr},
        {"4 with four pages",
         "4",
         G::kSingle,
         [](SongBench& t) { t.Stats(0).m_pageBonusCollected = 4; },
         {{44, "1/2"}},
         nullptr},
        {"4 with the second singer's three pages",
         "4",
         G::kSingle,
         [](SongBench& t) { t.Stats(1).m_pageBonusCollected = 3; },
         {{44, "1/2"}, {7, "2/4"}},
         nullptr},
        {"30 at the top, five stars",
         "30",
         G::kSingle,
         [](SongBench& t) {
             t.Stats(0).m_highScoreTablePos = 1;
             t.Scores(1000001, 0);
         },
         {{14, "won"}, {44, "1/2"}, {46, "1/2"}, {47, "1/2"}, {6, "1/150"}, {15, "1/15"}},
         nullptr},
        {"a song id without a number",
         "abc",
         G::kSingle,
         [](SongBench& t) {
             // Three pages and five stars on an id that is no number move only awards 6 and 15,
             // which are not tied to a song.
             t.Stats(0).m_pageBonusCollected = 3;
             t.Scores(1000001, 0);
         },
         {{6, "1/150"}, {15, "1/15"}},
         nullptr},
        {"family on five stars",
         "12",
         G::kFamily,
         [](SongBench& t) {
             t.Stats(0).m_pageBonusCollected = 2;
             t.Scores(1000001, 0);
         },
         {{6, "1/150"}, {17, "1/3"}, {18, "1/5"}, {19, "1/20"}},
         nullptr},
        {"duet on hard with bonuses",
         "12",
         G::kDuet,
         [](SongBench& t) {
             // Two great bonuses of one singer and the accuracy bonus of the other add up to the 3
             // of 3/150.
             t.Difficulty(kM, kH);
             t.Stats(0).m_numGreatBonusesRecieved = 2;
             t.Stats(1).m_accuracyBonusRecieved = true;
         },
         {{26, "1/3"}, {27, "3/150"}},
         nullptr},
        {"versus at a million",
         "12",
         G::kVersus,
         [](SongBench& t) { t.Scores(0, 1000000); },
         {{29, "1/1"}, {6, "1/150"}},
         nullptr},
        {"team play on hard with four stars",
         "12",
         G::kTeamPlay,
         [](SongBench& t) {
             // The first singer's hard level is enough, and the second singer's four bonuses go to
             // both awards 27 and 31.
             t.Difficulty(kH, kM);
             t.Scores(800001, 0);
             t.Stats(1).m_numGreatBonusesRecieved = 4;
         },
         {{26, "1/3"}, {27, "4/150"}, {30, "1/3"}, {31, "4/150"}, {6, "1/150"}},
         nullptr},
        {"top flair", "12", G::kSingle, [](SongBench& t) { t.Stats(0).m_highestFlair = 14; }, {{38, "1/5"}}, nullptr},
        {"flair one short of the top",
         "12",
         G::kSingle,
         [](SongBench& t) { t.Stats(0).m_highestFlair = 13; },
         {},
         nullptr},
        {"later release: duet on hard needs a combined four",
         "12",
         G::kDuet,
         [](SongBench& t) {
             // In this edition hard alone does not move award 26: the combined 200000 is too low.
             // Under the debug edition the hard duet above needed no points.
             t.Difficulty(kH, kM);
             t.Scores(100000, 100000);
         },
         {},
         &kNtscEdition},
        {"later release: duet combined four",
         "12",
         G::kDuet,
         [](SongBench& t) {
             // The two scores are added, 900000 in all. With 600000 each the next row reaches
             // 1200000 and moves awards 41 and 47, while the debug edition leaves both where they
             // were.
             t.Difficulty(kH, kM);
             t.Scores(450000, 450000);
         },
         {{26, "1/3"}, {6, "1/150"}},
         &kNtscEdition},
        {"later release: duet combined five on song 4",
         "4",
         G::kDuet,
         [](SongBench& t) { t.Scores(600000, 600000); },
         {{6, "1/150"}, {44, "1/2"}, {47, "1/2"}, {41, "2/4"}},
         &kNtscEdition},
        {"debug: the same duet counts singers only",
         "4",
         G::kDuet,
         [](SongBench& t) { t.Scores(600000, 600000); },
         {{44, "1/2"}},
         &kDebugEdition},
    };
    for (const SongCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Set before the bench, so that the awards are built under the edition too, and put back
        // at the end of each pass.
        ScopedEdition edition(c.edition ? *c.edition : kDebugEdition);
        SongBench bench;
        c.results(bench);
        bench.Sing(c.song, c.mode);
        bench.ExpectOnly(c.expected);
    }
}

TEST_F(AwardChecksTest, WinsOfOneSongReachTheBannerTogether)
{
    // Song 22 does the first half of award 8. Song 23 then finishes it and, with a page bonus,
    // wins award 9 in the same check.
    Sing("22", G::kSingle);
    EXPECT_EQ(State(m_db, 8), "1/2");
    Stats(0).m_pageBonusCollected = 1;
    Sing("23", G::kSingle);
    EXPECT_EQ(State(m_db, 9), "won");
    EXPECT_TRUE(m_db.GetAwardFromIndex(8)->IsComplete());
    AwardMessageSystem& banner = *AwardMessageSystem::ms_Awardstance;
    banner.Update(1.0f / 60.0f);
    EXPECT_EQ(banner.GetDisplayCount(), 2);
    // A second time changes nothing: both are complete already.
    Sing("23", G::kSingle);
    EXPECT_EQ(banner.GetQueueDepth(), 0);
    EXPECT_EQ(m_db.GetAwardsUnlocked(), 2);
}

TEST_F(AwardChecksTest, ModesTickTheirOwnEntryAndPointsAddUpAcrossSongs)
{
    // Each mode with the one entry of award 40 it may tick; kAcademy shares entry 0 with kSingle.
    const std::pair<G::GameMode, unsigned int> modes[] = {
        {G::kSingle, 0},   {G::kVersus_OnYourOwn, 1}, {G::kSingleMicDuet, 2}, {G::k1MicVersus, 3},
        {G::kTeamPlay, 4}, {G::kFamily, 5},           {G::kAcademy, 0},
    };
    for (const auto& mode : modes)
    {
        Award& award = *m_db.GetAwardFromIndex(40);
        // Ticks are kept from song to song, so the list is emptied before each mode.
        award.GetBoolList()->ResetToDefault();
        Sing("12", mode.first);
        for (unsigned int i = 0; i < 6; ++i)
        {
            bool ticked = false;
            award.GetBoolList()->GetValue(i, ticked);
            EXPECT_EQ(ticked, i == mode.second) << mode.first << " " << i;
        }
    }
    // The value is the points still to go: 300 + 100 leaves 100 of 500, and the second song stops
    // at 0 instead of going to -300.
    m_db.GetAwardFromIndex(42)->GetInt()->m_value = 500;
    Scores(300, 100);
    Sing("12", G::kVersus);
    EXPECT_EQ(m_db.GetAwardFromIndex(42)->GetInt()->m_value, 100);
    Sing("12", G::kVersus);
    EXPECT_EQ(m_db.GetAwardFromIndex(42)->GetInt()->m_value, 0);
    EXPECT_TRUE(m_db.GetAwardFromIndex(42)->IsComplete());
}

TEST_F(AwardChecksTest, SongListsCompleteOnceEverySongIsStruck)
{
    // Enough for both lists at once: five stars for award 41 and three pages for award 7.
    Scores(1000001, 0);
    Stats(0).m_pageBonusCollected = 3;
    for (const char* song : {"10", "4", "15"})
    {
        EXPECT_FALSE(m_db.GetAwardFromIndex(7)->IsComplete());
        Sing(song, G::kSingle);
    }
    // The catalogue's song "x" started as done.
    EXPECT_TRUE(m_db.GetAwardFromIndex(7)->IsComplete());
    EXPECT_TRUE(m_db.GetAwardFromIndex(41)->IsComplete());
}

TEST_F(AwardChecksTest, LessonsTickTheirTopicsAwardByGrade)
{
    // The grade needed rises with the topic: kFail is enough in topic 0, kPass in topic 1 and
    // kGood in topic 2. Award 3 moves with kPerfect and not with kGood.
    struct Case
    {
        int topic;
        int lesson;
        AcademyInfo::Grade grade;
        Progress expected;
    };
    const Case cases[] = {
        {0, 2, AcademyInfo::kNotPlayed, {}},
        {0, 2, AcademyInfo::kFail, {{0, "1/5"}}},
        {1, 0, AcademyInfo::kFail, {}},
        {1, 0, AcademyInfo::kPass, {{1, "1/5"}}},
        {2, 4, AcademyInfo::kPass, {}},
        {2, 4, AcademyInfo::kGood, {{2, "1/5"}}},
        {2, 4, AcademyInfo::kPerfect, {{2, "1/5"}, {3, "1/15"}}},
    };
    AcademyInfo& academy = *static_cast<AcademyInfo*>(m_world.save.GetProperty(SaveGameManager::kAcademyInfoStore));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.topic) + "/" + std::to_string(c.lesson) + " grade " + std::to_string(c.grade));
        // A new database for each case, while the academy in the save keeps its grades; the check
        // goes by the lesson the indices below point at.
        AwardsDb db;
        academy.SetTopicIndex(c.topic);
        academy.SetExerciseIndex(c.lesson);
        academy.SetExerciseGrade(c.topic, c.lesson, c.grade);
        db.CheckAwards(4);
        for (int award = 0; award < 4; ++award)
        {
            const auto found = c.expected.find(award);
            // Awards 0 to 2 count the five lessons of one topic, award 3 all fifteen.
            EXPECT_EQ(db.GetAwardProgress(award),
                      found != c.expected.end() ? found->second : std::string("0/") + (award == 3 ? "15" : "5"));
        }
    }
}

TEST_F(AwardChecksTest, ThemeThreeCompletesItsAwardSilently)
{
    Data::FrontendSkin theme;
    m_world.frontend.m_skins.m_frontendSkin = &theme;
    for (const char* skin : {"2", "3"})
    {
        theme.m_id = skin;
        m_db.CheckAwards(3);
        EXPECT_EQ(m_db.GetAwardFromIndex(21)->IsComplete(), std::string(skin) == "3") << skin;
    }
    m_db.CheckAwards(2);
    EXPECT_EQ(AwardMessageSystem::ms_Awardstance->GetQueueDepth(), 0);
    // The theme is a local and the world outlives it, so the pointer is cleared here.
    m_world.frontend.m_skins.m_frontendSkin = nullptr;
}

} // namespace
