// The score summary: ratings, stars and titles, the count-up, where the buttons lead, which scores enter the
// high-score table, and a run of the screen from a song's end to the next screen.
#include "../../FrontendFixture.h"

#include "host/pad/Kpad.h"
#include "libs/vantoGlScene/Sprite.h"
#include "libs/vantoGlScene/Text.h"
#include "main/frontend/screens/game/ScoreSummaryRules.h"
#include "main/frontend/screens/game/ScoreSummaryScreen.h"
#include "main/frontend/screens/menus/SongSelect/SongScreenTexts.h"
#include "main/game/data/GameDataOutput.h"
#include "main/savegame/SaveGameManager.h"
#include "main/utils/DigitSeparator.h"
#include "main/utils/Language.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace scoresummary;
using Frontend::ScoreSummaryScreen;

namespace
{
using G = GameInitData;

// Each row goes through the rules in the order the screen's values depend on each other: how many
// scores are shown, the ratings from them, the star ticks from the highest rating, and last the
// title. TitleId takes both singer 1's own rating and the rating of the sum, and the mode decides
// which one counts.
TEST(ScoreSummaryRules, RatingsStarsAndTitles)
{
    struct Case
    {
        G::GameMode mode;
        int score1, score2;
        bool laterCode;
        int p1, p2, highest;
        // The stars share a window of 120 ticks, so the first one falls at 120 divided by the
        // rating: 40 for three stars, 30 for four, 24 for five. With no star it is 0, and the
        // title is then -1 for none.
        int firstStarTick;
        int title1;
    };
    // Default tiers: 50000, 300000, 600000, 800000, 1000000; a score on a tier takes the lower rating.
    const Case kCases[] = {
        {G::kSingle, 0, 0, false, 0, 0, 0, 0, -1},
        {G::kSingle, 50000, 0, false, 0, 0, 0, 0, -1},
        {G::kSingle, 700000, 0, false, 3, 0, 3, 40, static_cast<int>(0x55695852)},
        {G::kVersus, 1200000, 350000, false, 5, 2, 5, 24, static_cast<int>(0xBC0AFD67)},
        {G::kVersus, 100000, 900000, false, 1, 4, 4, 30, static_cast<int>(0xBB67397E)},
        // Duets are rated and titled on the sum, for both singers.
        {G::kDuet, 400000, 300000, false, 3, 3, 3, 40, static_cast<int>(0xB42D1C51)},
        {G::kSingleMicDuet, 20000, 20000, false, 0, 0, 0, 0, -1},
        // The later program titles a family by the duet set.
        {G::kFamily, 900000, 0, true, 4, 0, 4, 30, static_cast<int>(0x2A4989F2)},
        {G::kFamily, 900000, 0, false, 4, 0, 4, 30, static_cast<int>(0xCB0DCDF1)},
    };
    GameDataOutput out;
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " scores " << c.score1 << "/" << c.score2);
        const int shown = NumScoresShown(c.mode);
        const Ratings r = RateScores(out, c.mode, c.score1, c.score2, shown);
        EXPECT_EQ(r.p1, c.p1);
        // Singer 2's rating is compared with the row only when the mode shows a second score;
        // otherwise it has to be 0, whatever score2 holds.
        EXPECT_EQ(r.p2, shown > 1 ? c.p2 : 0);
        EXPECT_EQ(r.highest, c.highest);
        int frames[kNumStars];
        StarSchedule(r.highest, frames);
        EXPECT_EQ(frames[0], c.firstStarTick);
        // With a rating of 0 there is no last star, and the index below would be -1.
        if (r.highest > 0)
        {
            EXPECT_EQ(frames[r.highest - 1], 120) << "the last star closes the window";
        }
        // The sum can earn more than either score: 400000 alone lies in the second tier's range
        // and rates 2, but with 300000 more it passes 600000 and rates 3, which is what the duet's
        // title goes by.
        const int combined = out.GetScoreRatingFromScore(c.score1 + c.score2);
        EXPECT_EQ(TitleId(c.mode, out.GetScoreRatingFromScore(c.score1), combined, c.laterCode), c.title1);
    }
}

// Steps a counter to its score; the number of steps taken, or -1 when it never gets there.
int StepsToReach(int score, float speed)
{
    float counter = 0.0f;
    // The bound turns a counter that never arrives into a -1 instead of a hang.
    for (int step = 1; step <= 100000; ++step)
    {
        // Arriving is not enough: the counter must stop exactly on the score, so an overshoot
        // gives -1. Counting to -250 at 100 a step takes three steps, two full ones and a last one
        // cut to the 50 left.
        if (StepCounter(counter, score, speed))
            return counter == static_cast<float>(score) ? step : -1;
    }
    return -1;
}

TEST(ScoreSummaryRules, CountUp)
{
    bool skip = false;
    // Nothing to count: all zero, or only scores at or below zero.
    EXPECT_EQ(TickUpSpeed(0, 0, 2, skip), 1.0f);
    EXPECT_TRUE(skip);
    TickUpSpeed(-300, 0, 2, skip);
    EXPECT_TRUE(skip);
    // Singer 2 counts only when shown.
    TickUpSpeed(0, 5000, 1, skip);
    EXPECT_TRUE(skip);

    struct Case
    {
        int score1, score2;
        int steps; // for the larger score
    };
    const Case kCases[] = {
        {1200000, 350000, 120},
        {350000, 1200000, 120},
        {90, 0, 90}, // a small score still counts, a point a step
        {1, 0, 1},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(::testing::Message() << c.score1 << "/" << c.score2);
        // One speed serves both singers and comes from the larger score. 1200000 over 120 steps is
        // 10000 a step, so 350000 is reached after 35 steps at the same speed. 90 over 120 steps
        // would be less than a point a step; the speed is then held at 1 and the count takes 90
        // steps.
        const float speed = TickUpSpeed(c.score1, c.score2, 2, skip);
        // The flag comes into the first row still true from the checks above, so this also proves
        // that TickUpSpeed clears it and does not merely set it.
        EXPECT_FALSE(skip);
        EXPECT_EQ(StepsToReach(std::max(c.score1, c.score2), speed), c.steps);
        EXPECT_GT(StepsToReach(std::min(c.score1, c.score2), speed), 0);
    }
    // A negative score counts down to its value; zero holds at once.
    EXPECT_EQ(StepsToReach(-250, 100.0f), 3);
    EXPECT_EQ(StepsToReach(0, 100.0f), 1);

    // The expected text is built with the game's own separator function, so the check holds for
    // whichever separator is in use. For a negative score the sign is put in front after the
    // digits are grouped.
    EXPECT_EQ(FormatScore(1234567.0f), AddDigitalSeperator("1234567"));
    EXPECT_EQ(FormatScore(-1500.0f), "-" + AddDigitalSeperator("1500"));
    EXPECT_EQ(FormatScore(0.0f), "0");
}

TEST(ScoreSummaryRules, WhereTheButtonsLead)
{
    struct Case
    {
        G::GameMode mode;
        unsigned int matchPlayers, partyPlayers, numMatches;
        // A high-score table coming next rules out a retry. The first two solo rows differ in this
        // flag alone, as do the two kDuet rows, and in both pairs retry goes from true to false
        // while the Continue target stays the same.
        bool quickPlay, highScoresNext;
        const char* next; // Continue, when no high-score table comes first
        bool retry;
        const char* retryTo;
    };
    const Case kCases[] = {
        {G::kSingle, 1, 1, 1, false, false, "GameSelect", true, "SongSummary"},
        {G::kSingle, 1, 1, 1, false, true, "GameSelect", false, "SongSummary"},
        {G::kSingle, 1, 1, 1, true, false, "SongSelect", true, "SongSummary"},
        {G::kFamily, 2, 2, 1, false, false, "GameSelect", true, "SongSummary"},
        {G::kVersus, 2, 2, 1, false, false, "WinnerScreen", false, "SongSummary"},
        {G::k1MicVersus, 1, 2, 1, false, false, "WinnerScreen", true, "SongSummary"},
        {G::kVersus_OnYourOwn, 2, 2, 1, true, false, "SongSelect", false, "SongSummary"},
        {G::kVersus, 2, 4, 3, false, false, "CumulativeScoreSummary", false, "SongSummary"},
        {G::kTeamPlay, 2, 4, 1, false, false, "GameSelect", false, "SongSummary"},
        {G::kDuet, 2, 2, 1, false, false, "GameSelect", true, "PartSelect"},
        {G::kSingleMicDuet, 2, 4, 2, false, false, "CumulativeScoreSummary", false, "PartSelect"},
        {G::kDuet, 2, 2, 1, false, true, "GameSelect", false, "PartSelect"},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " party " << c.partyPlayers);
        // ContinueScreen receives the screen chosen when the song was launched but may overrule
        // it. For the same single match the rows expect GameSelect for a solo song, SongSelect in
        // quick play and WinnerScreen for a versus.
        const std::string launchChose = ScreenAfterSong(c.numMatches, false);
        EXPECT_EQ(ContinueScreen(c.mode, c.quickPlay, c.numMatches, launchChose), c.next);
        EXPECT_EQ(RetryAllowed(c.mode, c.matchPlayers, c.partyPlayers, c.highScoresNext), c.retry);
        EXPECT_STREQ(RetryScreen(c.mode), c.retryTo);
    }
    // The second argument changes the answer only for a lone match here: with two matches the
    // result is CumulativeScoreSummary with or without it.
    EXPECT_EQ(ScreenAfterSong(1, true), "AwardMenu");
    EXPECT_EQ(ScreenAfterSong(2, true), "CumulativeScoreSummary");
}

TEST(ScoreSummaryRules, HighScorePosting)
{
    // The table runs from high to low, and a place is one more than the number of stored scores at
    // or above the new one: 750 has 900 and 800 above it and takes row 3, while 700 also stands
    // below its equal and takes row 4.
    const int stored[kNumStars] = {900, 800, 700, 600, 500};
    struct Case
    {
        const char* what;
        HighScoreMode table;
        bool twoSingers;
        int score1, score2;
        // Rows are 1 to 5. Singer 1 off the table reads 6. Singer 2 reads 0 when the score earns
        // no row by itself, as 100 does, but 6 when it would have had one and singer 1 took it, as
        // with 550 after 950.
        int place1, place2;
        // A place of 6 does not by itself rule out a post: with 550 against 850 singer 1 ends at 6
        // and is still posted, while with 950 against 550 singer 2 ends at 6 and is not.
        int posted1, posted2; // score posted for slot 0 and slot 1, -1 for none
    };
    const Case kCases[] = {
        {"one singer places", HIGH_SCORE_MODE_SOLO, false, 750, 0, 3, 0, 750, -1},
        {"an equal score ranks below", HIGH_SCORE_MODE_SOLO, false, 700, 0, 4, 0, 700, -1},
        {"no place", HIGH_SCORE_MODE_SOLO, false, 400, 0, 6, 0, -1, -1},
        {"both place, singer 1 higher", HIGH_SCORE_MODE_SOLO, true, 850, 650, 2, 5, 850, 650},
        {"equal scores: singer 1 first", HIGH_SCORE_MODE_SOLO, true, 650, 650, 4, 5, 650, 650},
        {"singer 2 higher on the same row", HIGH_SCORE_MODE_SOLO, true, 720, 750, 4, 3, 720, 750},
        {"singer 2 higher pushes singer 1 off", HIGH_SCORE_MODE_SOLO, true, 550, 850, 6, 2, 550, 850},
        {"singer 2 higher, rows apart", HIGH_SCORE_MODE_SOLO, true, 650, 950, 5, 1, 650, 950},
        {"singer 1 pushes singer 2 off", HIGH_SCORE_MODE_SOLO, true, 950, 550, 1, 6, 950, -1},
        {"only singer 2 places", HIGH_SCORE_MODE_SOLO, true, 100, 650, 6, 4, -1, 650},
        {"singer 2 places nowhere", HIGH_SCORE_MODE_SOLO, true, 650, 100, 4, 0, 650, -1},
        {"duet: the sum, once", HIGH_SCORE_MODE_DUET, true, 400, 400, 3, 0, 800, -1},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        const Singer ann{c.score1, "Ann", 2};
        const Singer bob{c.score2, "Bob", 1};
        const HighScorePosting posting = ComputeHighScorePosting(c.table, c.twoSingers, ann, bob, stored);
        EXPECT_EQ(posting.place[0], c.place1);
        EXPECT_EQ(posting.place[1], c.place2);
        // Posts are matched by their slot and not by their position in the list, so a singer
        // without a post keeps the -1.
        int posted[2] = {-1, -1};
        for (const HighScorePost& post : posting.posts)
            posted[post.slot] = post.score;
        EXPECT_EQ(posted[0], c.posted1);
        EXPECT_EQ(posted[1], c.posted2);
    }

    // A duet's entry carries both names and singer 1's difficulty, which is easy unless it is medium or hard.
    const HighScorePosting duet =
        ComputeHighScorePosting(HIGH_SCORE_MODE_DUET, true, {500, "Ann", 7}, {500, "Bob", 2}, stored);
    // Asserted, not expected, because posts[0] is read next and must exist. Ann's 7 is no known
    // difficulty and becomes 0; Bob's 2 would have been valid, so the 0 also shows that his is not
    // used.
    ASSERT_EQ(duet.posts.size(), 1u);
    EXPECT_EQ(duet.posts[0].name, "Ann\nBob");
    EXPECT_EQ(duet.posts[0].difficulty, 0);
    const HighScorePosting two =
        ComputeHighScorePosting(HIGH_SCORE_MODE_SOLO, true, {850, "Ann", 2}, {650, "Bob", 1}, stored);
    ASSERT_EQ(two.posts.size(), 2u);
    EXPECT_EQ(two.posts[0].name, "Ann");
    EXPECT_EQ(two.posts[0].difficulty, 2);
    EXPECT_EQ(two.posts[1].name, "Bob");
    EXPECT_EQ(two.posts[1].difficulty, 1);
}

TEST(ScoreSummaryRules, HighScoreTablesByModeAndSong)
{
    // Starts on a value that names no table, so a call that returned true without writing its
    // result would be caught.
    HighScoreMode table = NUM_HIGH_SCORE_MODES;
    EXPECT_TRUE(HighScoreTableOf(G::kSingleMicDuet, table));
    EXPECT_EQ(table, HIGH_SCORE_MODE_DUET);
    EXPECT_TRUE(HighScoreTableOf(G::k1MicVersus, table));
    EXPECT_EQ(table, HIGH_SCORE_MODE_SOLO);
    EXPECT_FALSE(HighScoreTableOf(G::kFamily, table));
    EXPECT_FALSE(HighScoreTableOf(G::kAcademy, table));

    // Only a table that exists is ever indexed.
    const struct
    {
        // With 50 tables the valid numbers are 0 to 49. Text that is only partly a number, such as
        // 12a, gives -1 and not 12, and a number too large for an int is refused too instead of
        // wrapping into the range.
        const char* id;
        int song;
    } kIds[] = {{"0", 0}, {"49", 49}, {"50", -1}, {"900", -1}, {"", -1}, {"12a", -1}, {"-1", -1}, {"99999999999", -1}};
    for (const auto& id : kIds)
        EXPECT_EQ(HighScoreSongNumber(id.id, 50), id.song) << id.id;
}

// The screen over a small scene, with the screens its buttons lead to. There is no high-score screen, so nothing is
// posted and Continue goes where the song launch said.
class ScoreSummaryScreenTest : public FrontendFixture
{
protected:
    // The scene is written as script text: each node is created and then connected to the root.
    // Text and Picture look nodes up by these same names, so a name changed here has to change in
    // the tests as well.
    void SetUp() override
    {
        FrontendFixture::SetUp();
        std::string scene;
        for (const char* text :
             {"Name_P1", "Name_P2", "Score_P1", "Score_P2", "Score_Combined", "Text_Title_P1", "Text_Title_P2"})
            scene += std::string("CreateText{ name = '") + text +
                     "', text = '' }\nConnectChild{ parent = 'root', "
                     "child = '" +
                     text + "' }\n";
        for (const char* avatar : {"Avatar_P1", "Avatar_P2"})
            scene += std::string("CreateSprite{ name = '") + avatar + "' }\nConnectChild{ parent = 'root', child = '" +
                     avatar + "' }\n";
        for (const char* button : {"Continue_Button", "Retry_Button", "Encore_Button"})
            scene += std::string("CreateNodeGroup{ name = '") + button +
                     "' }\nConnectChild{ parent = 'root', "
                     "child = '" +
                     button + "' }\n";
        // The reveals that show each singer's stars and title, long enough to be seen running.
        for (int p = 1; p <= 2; ++p)
        {
            std::vector<std::string> reveals = {"FadeInP" + std::to_string(p) + "Title"};
            for (int star = 1; star <= kNumStars; ++star)
                reveals.push_back("Star_Rating_p" + std::to_string(p) + "_" + std::to_string(star));
            for (const std::string& reveal : reveals)
                scene += "StartScript{ name = '" + reveal + "' }\nSleep{ duration = 60 }\nEndScript{}\n";
        }
        InstallScripts({{"scripts/ScoreSummary.lua", scene}});
        SaveGameManager::Create();
        for (const char* page : {"GameSelect", "SongSummary", "PartSelect", "Encore", "WinnerScreen", "SongSelect"})
            Add(new RecordingScreen(page, m_log));
        m_summary = Add(new ScoreSummaryScreen("ScoreSummary"));
        // One match of one player is the starting point for each test. The single match is what
        // makes a versus end on WinnerScreen and not on the cumulative scores; a test that needs a
        // larger party sets the player count itself.
        g_pDataStore->matches.m_numMatches = 1;
        g_pDataStore->matches.m_numPlayers = 1;
    }
    void TearDown() override
    {
        // The fixture is taken down first, so the save manager outlives it. The pointer is cleared
        // after the delete because it is static and would otherwise dangle into the next test.
        FrontendFixture::TearDown();
        delete SaveGameManager::m_pInstance;
        SaveGameManager::m_pInstance = nullptr;
    }

    // Sets up the finished song the screen will report, so it has to be called before Enter.
    // score2 is stored even when only one singer takes part.
    void Song(G::GameMode mode, unsigned int singers, int score1, int score2 = 0)
    {
        GameInitData& match = *g_pDataStore->matches.GetCurrentMatch();
        match.m_gameMode = mode;
        match.m_numPlayers = singers;
        match.m_playerNumber[0] = 0;
        match.m_playerNumber[1] = 1;
        g_pDataStore->out.m_score[0].m_finalTotal = score1;
        g_pDataStore->out.m_score[1].m_finalTotal = score2;
        m_summary->m_nextScreen = "GameSelect";
    }
    // One update of the screen at 60 a second. The pad's state is pushed before the frame and the
    // update so that they see this tick's buttons; called without an argument it holds none, which
    // is how a press is released.
    void Tick(uint32_t hold = 0)
    {
        Push(0, Remote(hold));
        Frame();
        m_fe->m_screens.Update(1.0f / 60.0f);
    }
    // Ticks first and asks afterwards, so the answer is at least 1 even if the condition already
    // held, and -1 means the limit ran out. The default of 900 frames is 15 seconds of screen
    // time.
    template <class Done>
    int RunUntil(Done done, int limit = 900)
    {
        for (int frame = 1; frame <= limit; ++frame)
        {
            Tick();
            if (done())
                return frame;
        }
        return -1;
    }
    bool IsActive(const std::string& name) const
    {
        Frontend::Screen* screen = m_fe->m_screens.GetActiveScreen();
        // The name alone is not enough, as a screen can be the current one while it is still in
        // another state than active.
        return screen && screen->GetName() == name && screen->GetScreenState() == Frontend::Screen::Screen_Active;
    }
    void Enter()
    {
        m_fe->m_screens.GoToScreen("ScoreSummary");
        // A failed assertion here returns from Enter only; the calling test is marked failed but
        // runs on.
        ASSERT_GT(RunUntil([&] { return IsActive("ScoreSummary"); }), 0);
    }
    // A press and release of the A button.
    void PressGo()
    {
        Tick(host::kRemoteA);
        Tick();
    }
    std::string Text(const char* node) const
    {
        auto* text = dynamic_cast<glScene::Text*>(
            glScene::CmpListFindByName(m_summary->m_worldHelper.m_world->m_components, node));
        // A node that is not a text gives a visible marker, which a test cannot confuse with the
        // empty title of a song without stars.
        return text ? text->m_text : std::string("<missing>");
    }

    // The picture an avatar node shows.
    const unsigned int* Picture(const char* node) const
    {
        auto* sprite = dynamic_cast<glScene::Sprite*>(
            glScene::CmpListFindByName(m_summary->m_worldHelper.m_world->m_components, node));
        return sprite ? sprite->m_textHandle : nullptr;
    }
    // Gives the address of the texture slot, not a copy, so Picture can be compared with it by
    // pointer. The avatar number is clamped because it indexes both texture arrays.
    const unsigned int* AvatarOf(unsigned int slot, bool happy) const
    {
        const int avatar = std::clamp(songscreens::ProfileAvatar(songscreens::ProfileOfSlot(slot)), 0,
                                      Frontend::FrontendData::kNumAvatars - 1);
        Frontend::FrontendData& fe = m_fe->m_fedata;
        return happy ? &fe.m_avatarHappyTextures[avatar] : &fe.m_avatarNormalTextures[avatar];
    }

    ScoreSummaryScreen* m_summary = nullptr;
};

size_t Count(const std::string& haystack, const std::string& needle)
{
    size_t count = 0;
    for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1))
        ++count;
    return count;
}

TEST_F(ScoreSummaryScreenTest, CountsUpRevealsAndContinues)
{
    Song(G::kVersus, 2, 1200000, 350000);
    ::testing::internal::CaptureStdout();
    Enter();
    const std::string name1 = Text("Name_P1");
    EXPECT_EQ(Text("Score_P1"), "0");
    EXPECT_TRUE(m_fe->m_screens.GetActiveScreen() == m_summary);
    // The count-up starts at tick 60 and takes about 120 steps; the reveals end at tick 180.
    ASSERT_GT(RunUntil([&] { return m_summary->m_hasSetSelectedItem && m_summary->m_hasFadedInHappyAvatar; }), 0);
    Tick();
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(Text("Score_P1"), FormatScore(1200000.0f));
    EXPECT_EQ(Text("Score_P2"), FormatScore(350000.0f));
    EXPECT_EQ(Text("Score_Combined"), FormatScore(1550000.0f));
    EXPECT_EQ(m_summary->m_currentScoreRating, 5);
    EXPECT_EQ(Text("Text_Title_P1"), Language::GetString(static_cast<int>(0xBC0AFD67)));
    // Exactly one line for each singer: the capture starts before the screen is entered and runs
    // past the reveals, so a line logged again on a later update would make the count 2.
    EXPECT_EQ(Count(log, "Score summary: singer 1 " + name1 + " scored 1200000\n"), 1u);
    EXPECT_EQ(Count(log, "Score summary: singer 2 " + Text("Name_P2") + " scored 350000\n"), 1u);
    // Versus: no retry; Continue is selected.
    EXPECT_TRUE(m_summary->m_menu.IsButtonDisabled(ScoreSummaryScreen::kRetryItem));
    EXPECT_FALSE(m_summary->m_menu.IsButtonDisabled(ScoreSummaryScreen::kEncoreItem));
    EXPECT_EQ(m_summary->m_menu.GetSelectedItemNum(), ScoreSummaryScreen::kContinueItem);

    PressGo();
    ASSERT_GT(RunUntil([&] { return IsActive("WinnerScreen"); }), 0) << "a single versus match ends on the winner";
}

// A duet is rated on the pair's sum, and both singers show its stars and its title.
TEST_F(ScoreSummaryScreenTest, ADuetShowsBothSingersStarsAndTitles)
{
    Song(G::kDuet, 2, 400000, 300000);
    Enter();
    ASSERT_GT(RunUntil([&] { return m_summary->m_hasSetSelectedItem; }), 0);
    const std::string title = Language::GetString(static_cast<int>(0xB42D1C51));
    EXPECT_EQ(Text("Text_Title_P1"), title);
    EXPECT_EQ(Text("Text_Title_P2"), title);
    for (const char* title : {"FadeInP1Title", "FadeInP2Title"})
        EXPECT_TRUE(m_summary->m_worldHelper.IsRunningScript(title)) << title;
    for (int p = 1; p <= 2; ++p)
    {
        // The third star is the proof that the sum is used: 400000 alone would earn two stars and
        // 300000, lying on a tier, only one.
        for (int star = 1; star <= kNumStars; ++star)
        {
            const std::string reveal = "Star_Rating_p" + std::to_string(p) + "_" + std::to_string(star);
            EXPECT_EQ(m_summary->m_worldHelper.IsRunningScript(reveal), star <= 3) << reveal;
        }
    }
}

TEST_F(ScoreSummaryScreenTest, GoReleaseSkipsOrLeaves)
{
    // Nothing selected: the release only completes the count-up and the reveals, one star an update.
    Song(G::kSingle, 1, 700000);
    Enter();
    Tick();
    m_summary->m_menu.m_selected = nullptr; // the pointer is on and over no button
    PressGo();
    EXPECT_TRUE(m_summary->m_skipScoreTickUp);
    // The release has only set the skip flag; the stars follow at one an update, so a rating of 3
    // needs all three ticks from here.
    Tick();
    Tick();
    EXPECT_EQ(Text("Score_P1"), FormatScore(700000.0f));
    Tick();
    EXPECT_EQ(m_summary->m_currentScoreRating, 3);
    EXPECT_TRUE(m_summary->m_hasFadedInHappyAvatar);
    EXPECT_FALSE(m_summary->m_menu.IsButtonDisabled(ScoreSummaryScreen::kRetryItem)) << "a solo song may be retried";
    EXPECT_TRUE(IsActive("ScoreSummary"));

    // Continue selected, as on entry with the pointer off: the release leaves at once, mid count-up.
    m_fe->m_screens.GoToScreen("GameSelect");
    ASSERT_GT(RunUntil([&] { return IsActive("GameSelect"); }), 0);
    Enter();
    m_summary->m_menu.SetSelectedItemNum(ScoreSummaryScreen::kContinueItem);
    PressGo();
    // The limit of 60 frames matters: the count-up and reveals would run until about tick 180, so
    // arriving this early shows that Continue did not wait for them.
    ASSERT_GT(RunUntil([&] { return IsActive("GameSelect"); }, 60), 0);
}

TEST_F(ScoreSummaryScreenTest, AllZeroSkipsTheCountUp)
{
    Song(G::kSingle, 1, 0);
    Enter();
    Tick();
    Tick();
    EXPECT_TRUE(m_summary->m_hasFadedInHappyAvatar) << "the final-score moment comes at once";
    EXPECT_EQ(m_summary->m_highestRating, 0);
    EXPECT_EQ(Text("Text_Title_P1"), "") << "no star, no title";
    EXPECT_STREQ(m_summary->GetAnimeshName(Frontend::glScene_Screen::kLayout),
                 "animesh/frontend/ScoreSummary/ScoreSummary_SoloRetry/ScoreSummary_Layout.ams");
}

TEST_F(ScoreSummaryScreenTest, RetryByMode)
{
    struct Case
    {
        G::GameMode mode;
        const char* leadsTo;
    };
    const Case kCases[] = {{G::kSingle, "SongSummary"}, {G::kDuet, "PartSelect"}};
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.leadsTo);
        Song(c.mode, c.mode == G::kDuet ? 2 : 1, 400000, 300000);
        // The retry rule looks at the party's size as well as the match's, so the duet gets a
        // party of two, as in the rules' kDuet rows.
        g_pDataStore->matches.m_numPlayers = c.mode == G::kDuet ? 2 : 1;
        // Filled in beforehand so that finding it empty at the end shows that the retry cleared
        // it.
        m_summary->m_nextScreenAfterHighScores = "GameSelect";
        Enter();
        m_summary->m_menu.m_selected = nullptr; // the pointer is on and over no button
        PressGo();
        Tick();
        Tick();
        Tick();
        ASSERT_FALSE(m_summary->m_menu.IsButtonDisabled(ScoreSummaryScreen::kRetryItem));
        m_summary->m_menu.SetSelectedItemNum(ScoreSummaryScreen::kRetryItem);
        PressGo();
        ASSERT_GT(RunUntil([&] { return IsActive(c.leadsTo); }), 0);
        EXPECT_TRUE(m_summary->m_nextScreenAfterHighScores.empty());
    }
}

TEST_F(ScoreSummaryScreenTest, BackFromTheEncoreShowsTheResultsAtOnce)
{
    Song(G::kVersus, 2, 500000, 300000);
    Enter();
    ASSERT_GT(RunUntil([&] { return m_summary->m_hasSetSelectedItem && m_summary->m_hasFadedInHappyAvatar; }), 0);
    m_summary->m_menu.SetSelectedItemNum(ScoreSummaryScreen::kEncoreItem);
    PressGo();
    ASSERT_GT(RunUntil([&] { return IsActive("Encore"); }), 0);
    // The winner screen compares totals by profile: a party of one versus match holds this song's scores.
    float* totals = g_pDataStore->matches.m_cumulativeScores;
    const int profile1 = songscreens::ProfileOfSlot(0);
    const int profile2 = songscreens::ProfileOfSlot(1);
    // The totals are indexed by profile, not by singer. Were both singers on one profile, they
    // would share an entry and the checks below would mean nothing.
    ASSERT_NE(profile1, profile2);
    EXPECT_EQ(totals[profile1], 500000.0f);
    EXPECT_EQ(totals[profile2], 300000.0f);

    // The encore is the last menu page left, and it leads back.
    Frontend::Screen* encore = m_fe->m_screens.FindScreen("Encore");
    m_fe->m_lastMenuScreen = encore;
    encore->TransitionTo("ScoreSummary", false);
    ASSERT_GT(RunUntil([&] { return IsActive("ScoreSummary"); }), 0);
    EXPECT_EQ(Picture("Avatar_P1"), AvatarOf(0, true)) << "the winner keeps the happy face";
    EXPECT_EQ(Picture("Avatar_P2"), AvatarOf(1, false));
    // Two ticks are far too few for a count-up, which only starts at tick 60, so full scores here
    // mean they were set directly.
    Tick();
    Tick();
    EXPECT_EQ(Text("Score_P1"), FormatScore(500000.0f)) << "no second count-up";
    EXPECT_EQ(Text("Score_P2"), FormatScore(300000.0f));

    m_summary->m_menu.SetSelectedItemNum(ScoreSummaryScreen::kContinueItem);
    PressGo();
    ASSERT_GT(RunUntil([&] { return IsActive("WinnerScreen"); }), 0);
    // This song's scores were already in the totals when the encore opened. Leaving the summary a
    // second time must not add them again, which would give 1000000 and 600000.
    EXPECT_EQ(totals[profile1], 500000.0f) << "not counted twice";
    EXPECT_EQ(totals[profile2], 300000.0f);
}
}
