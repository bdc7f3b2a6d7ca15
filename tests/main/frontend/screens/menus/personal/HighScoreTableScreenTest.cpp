// The high-score table: posting new scores after a song, where Continue and Retry lead, and browsing the songs and
// the two tables.
#include "../../../FrontendFixture.h"

#include "host/clock/Clock.h"
#include "host/nand/Nand.h"
#include "libs/vantoGlScene/Text.h"
#include "libs/vantoMC/vantoMC.h"
#include "libs/vantoThreads/vtimer.h"
#include "main/data/ContentPack.h"
#include "main/frontend/components/MenuItem.h"
#include "main/frontend/screens/menus/SongSelect/SceneText.h"
#include "main/frontend/screens/menus/personal/HighScoreSongs.h"
#include "main/frontend/screens/menus/personal/HighScoreTableScreen.h"
#include "main/savegame/HighScoreTable.h"
#include "main/savegame/MemCard.h"
#include "main/savegame/SaveGameManager.h"
#include "main/utils/DigitSeparator.h"
#include "support/host/TestEdition.h"
#include "support/host/TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

using Frontend::HighScoreTableScreen;
using TableScreen = Frontend::HighScoreTableScreen;

namespace
{
// 1/60 s in whole microseconds: 1,000,000 / 60 is 16,666.7, rounded up.
const uint64_t kFrameMicros = 16667;

// The screen's nodes, and a few of its scripts made long enough to be seen running.
std::string TableScript()
{
    std::string script;
    const auto node = [&](const std::string& name) {
        script += "CreateNodeGroup{ name = '" + name + "' }\nConnectChild{ parent = 'root', child = '" + name + "' }\n";
    };
    const auto text = [&](const std::string& name) {
        script += "CreateText{ name = '" + name + "', text = '', fontSize = 30 }\nConnectChild{ parent = 'root', " +
                  "child = '" + name + "' }\n";
    };
    const auto longScript = [&](const std::string& name) {
        script += "StartScript{ name = '" + name + "' }\nSleep{ duration = 5 }\nEndScript{}\n";
    };
    for (const char* button : {"HighScore_Continue", "HighScore_Back", "HighScore_Retry", "HighScore_Solo",
                               "HighScore_Duet", "HighScore_PLeft", "HighScoresCenter", "HighScore_PRight"})
        node(button);
    // Scene names count rows from 1, the table and m_scores from 0: HighScore_Score1 shows row 0.
    for (int row = 1; row <= 5; ++row)
    {
        text("HighScore_Score" + std::to_string(row));
        text("HighScore_Player" + std::to_string(row));
        for (const char* level : {"Easy", "Normal", "Hard"})
            longScript(std::string("rank") + level + "Enter" + std::to_string(row));
    }
    for (const char* name : {"HighScore_SongTitle", "HighScore_SongFilm", "HighScore_RetryText"})
        text(name);
    longScript("RetryEnter");
    return script;
}

// Drives the real screen on a virtual clock, against a real save manager and a small catalogue. A
// posting test queues scores with Post, calls Enter, which lets the screen insert them, and then
// reads the table through Rows or the scene through m_screen.
class HighScoreTableScreenTest : public FrontendFixture
{
protected:
    void SetUp() override
    {
        FrontendFixture::SetUp();
        // A clock of our own: the table switch reads it and one test winds it past its 32-bit wrap.
        testhost::RestartClock();
        ResetTimerForTests();
        InstallScripts({{"scripts/HighScoreTable.lua", TableScript()}});
        SaveGameManager::Create();
        // The table belongs to the save manager and is the same one the screen writes to, so the
        // pointer is of no use after TearDown deletes the manager.
        m_table = static_cast<HighScoreTable*>(
            SaveGameManager::GetInstance()->GetProperty(SaveGameManager::kPlayersHighScoreTable));
        for (const char* page : {"ScoreSummary", "AchievementsMenu", "SongSelect", "SongSummary", "WinnerScreen"})
            m_pages.push_back(Add(new RecordingScreen(page, m_log)));
        m_screen = Add(new HighScoreTableScreen("HighScores"));
        // Songs 3, 899 and 7 have tables; 905, 1000 and 2000 never show in this program.
        m_catalogue = new Data::ContentPack();
        // The order matters: a song's position becomes its leaderboard id. Song 10 gets 0, 905
        // gets 1, 3 gets 2 and 7 gets 6, so the id "2" used below means song 3.
        for (const char* id : {"10", "905", "3", "1000", "899", "2000", "7"})
        {
            auto* song = new Data::Song();
            song->m_id = id;
            song->m_name = std::string("Song ") + id;
            m_catalogue->m_songs.push_back(song);
            m_catalogue->m_leaderboardData.AddSongMapping(id, std::to_string(m_catalogue->m_songs.size() - 1));
        }
        Frontend::g_contentPack = m_catalogue;
        g_pDataStore->matches.GetCurrentMatch()->m_gameMode = GameInitData::kSingle;
        Frame();
    }
    void TearDown() override
    {
        Frontend::g_contentPack = nullptr;
        delete m_catalogue;
        FrontendFixture::TearDown();
        // Deleted only after the base fixture has torn down, and the pointer is cleared so that
        // the next test does not meet the deleted manager.
        delete SaveGameManager::m_pInstance;
        SaveGameManager::m_pInstance = nullptr;
        testhost::RestartClock();
        ResetTimerForTests();
    }

    // One front-end frame of 1/60 s on the virtual clock.
    void Frame(uint32_t hold = 0)
    {
        // The clock moves first, then the timer reads it, so that the front end's frame already
        // sees the new time.
        host::Clock().AdvanceMicroseconds(kFrameMicros);
        TickTimer();
        FeFrame(hold);
    }
    // The empty second frame releases the button. Without it a second Tap of the same button would
    // look like one long hold.
    void Tap(uint32_t button)
    {
        Frame(button);
        Frame();
    }
    Frontend::Screen* Page(const std::string& name)
    {
        for (Frontend::Screen* page : m_pages)
        {
            if (page->GetName() == name)
                return page;
        }
        return nullptr;
    }
    // Leaves by a direct jump rather than by a button, so nothing the buttons do takes part. The
    // wait ends after 240 frames, 4 s, even if the screen never hides.
    void Leave()
    {
        m_fe->m_screens.GoToScreen("SongSelect");
        for (int frame = 0; frame < 240 && m_screen->GetScreenState() != Frontend::Screen::Screen_Hidden; ++frame)
            Frame();
    }
    // Makes the table the active screen, as entered from `from`.
    void Enter(const char* from)
    {
        if (m_screen->GetScreenState() != Frontend::Screen::Screen_Hidden)
            Leave();
        // The jump below does not come from the page `from`, so the last menu screen is set by
        // hand. Tests that post name ScoreSummary, tests that browse name AchievementsMenu.
        m_fe->m_lastMenuScreen = Page(from);
        m_fe->m_screens.GoToScreen(m_screen);
        for (int frame = 0; frame < 240 && m_screen->GetScreenState() != Frontend::Screen::Screen_Active; ++frame)
            Frame();
        // A failed ASSERT in a helper returns from the helper only; the test that called Enter
        // runs on.
        ASSERT_EQ(m_screen->GetScreenState(), Frontend::Screen::Screen_Active);
        // Emptied so that a name found here later was put there by the test's own press, and an
        // empty one means no screen was asked for.
        m_fe->m_fedata.m_NextScreen.clear();
    }
    // Solo rows of song 2: 800000 down to 600000, named R0 to R4, all easy.
    void FillRows(unsigned int song = 2)
    {
        for (unsigned int row = 0; row < 5; ++row)
        {
            m_table->SetScore(HIGH_SCORE_MODE_SOLO, song, row, 800000 - 50000 * static_cast<int>(row));
            m_table->SetName(HIGH_SCORE_MODE_SOLO, song, row, ("R" + std::to_string(row)).c_str());
            m_table->SetDifficulty(HIGH_SCORE_MODE_SOLO, song, row, 0);
        }
    }
    struct Row
    {
        int score;
        std::string name;
        int difficulty;
        bool operator==(const Row& o) const { return score == o.score && name == o.name && difficulty == o.difficulty; }
        friend void PrintTo(const Row& row, std::ostream* out)
        {
            *out << row.score << " " << row.name << " " << row.difficulty;
        }
    };
    std::vector<Row> Rows(unsigned int song = 2)
    {
        std::vector<Row> rows;
        for (unsigned int r = 0; r < 5; ++r)
        {
            Row row{0, "", 0};
            char name[StringList::kNameMaxLength] = {};
            m_table->GetScore(HIGH_SCORE_MODE_SOLO, song, r, row.score);
            m_table->GetName(HIGH_SCORE_MODE_SOLO, song, r, name);
            m_table->GetDifficulty(HIGH_SCORE_MODE_SOLO, song, r, row.difficulty);
            row.name = name;
            rows.push_back(row);
        }
        return rows;
    }
    // What the score summary does before it moves here.
    void Post(const std::string& song, const std::vector<int>& scores)
    {
        m_screen->m_selectedSongMode = HighScoreTableScreen::HIGH_SCORE_MODE_SOLO;
        m_screen->SetSelectedSong(song);
        unsigned int slot = 0;
        for (int score : scores)
        {
            // Slot and name go together: slot 0 is P1, slot 1 is P2. The difficulty 2 differs from
            // the 0 of the filled rows, so a new row can be told by it as well.
            m_screen->PostPlayerHighScore(slot, score, "P" + std::to_string(slot + 1), 2);
            ++slot;
        }
        m_screen->m_nextScreen = "WinnerScreen";
    }
    bool Running(const std::string& script) const
    {
        return m_screen->m_worldHelper.m_world && m_screen->m_worldHelper.m_world->IsCommandRunning(script);
    }

    HighScoreTable* m_table = nullptr;
    HighScoreTableScreen* m_screen = nullptr;
    Data::ContentPack* m_catalogue = nullptr;
    std::vector<Frontend::Screen*> m_pages;
};
}

// An equal score goes below the one already there. 700000 ties with R2 in row 2, lands in row 3,
// pushes R3 down to row 4, and R4 drops out.
TEST_F(HighScoreTableScreenTest, PostingInsertsScoresThatStrictlyBeatARow)
{
    struct Case
    {
        const char* what;
        std::vector<int> scores;
        std::vector<Row> rows;
        std::vector<int> whiteRows;
    };
    const Row r0{800000, "R0", 0}, r1{750000, "R1", 0}, r2{700000, "R2", 0}, r3{650000, "R3", 0}, r4{600000, "R4", 0};
    // In "second is higher" 650001 just beats R3 and 760000 beats R1. P2 takes row 1, R1 and R2
    // move down to 2 and 3, and P1 is left with row 4, so rows 1 and 4 are white and both R3 and
    // R4 drop out. In the tie the lower slot gets the upper row.
    const Case kCases[] = {
        {"beats row 0", {900000}, {{900000, "P1", 2}, r0, r1, r2, r3}, {0}},
        {"equals row 2", {700000}, {r0, r1, r2, {700000, "P1", 2}, r3}, {3}},
        {"equals row 4", {600000}, {r0, r1, r2, r3, r4}, {}},
        {"second is higher", {650001, 760000}, {r0, {760000, "P2", 2}, r1, r2, {650001, "P1", 2}}, {1, 4}},
        {"a tie", {700000, 700000}, {r0, r1, r2, {700000, "P1", 2}, {700000, "P2", 2}}, {3, 4}},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        FillRows();
        Post("2", c.scores);
        Enter("ScoreSummary");
        EXPECT_EQ(m_screen->m_selectedScreenMode, HighScoreTableScreen::SCREEN_MODE_POST_HIGH_SCORE);
        EXPECT_EQ(Rows(), c.rows);
        for (int row = 0; row < 5; ++row)
        {
            const bool white = std::find(c.whiteRows.begin(), c.whiteRows.end(), row) != c.whiteRows.end();
            EXPECT_EQ(m_screen->m_scores[row]->GetColor32(), white ? 0xFFFFFFFFu : 0xEED243FFu) << row;
        }
        EXPECT_EQ(m_screen->m_scores[0]->m_text, AddDigitalSeperator(std::to_string(Rows()[0].score)));
        const glScene::Text* title = Frontend::FindSceneText(m_screen->m_worldHelper.m_world, "HighScore_SongTitle");
        EXPECT_EQ(title->m_fontSize, 30.0f) << "the title keeps the size the page lays out";
        // -1 marks a slot with no score waiting; a score left here could be posted again on the
        // next entry.
        EXPECT_EQ(m_screen->m_postHighScore[0], -1) << "the queue is emptied";
        EXPECT_EQ(m_screen->m_postHighScore[1], -1);
    }
}

TEST_F(HighScoreTableScreenTest, RetryIsOfferedToSingleSingersAndSmallDuets)
{
    struct Case
    {
        GameInitData::GameMode mode;
        unsigned int players;
        bool offered;
    };
    // For kSingleMicDuet the number of players decides: 2 get Retry, 3 do not. kFamily gets it
    // even with 4.
    const Case kCases[] = {
        {GameInitData::kSingle, 1, true},        {GameInitData::kSingle_OnYourOwn, 1, true},
        {GameInitData::kFamily, 4, true},        {GameInitData::kDuet, 2, true},
        {GameInitData::kSingleMicDuet, 2, true}, {GameInitData::kSingleMicDuet, 3, false},
        {GameInitData::kVersus, 2, false},       {GameInitData::kTeamPlay, 4, false},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " players " << c.players);
        g_pDataStore->matches.GetCurrentMatch()->m_gameMode = c.mode;
        g_pDataStore->matches.m_numPlayers = c.players;
        Post("2", {900000});
        Enter("ScoreSummary");
        // Three things have to agree: the entry script runs, Continue's neighbour leads to Retry,
        // and the button is enabled. A neighbour of -1 is none, so the keys cannot go from
        // Continue to a greyed Retry.
        EXPECT_EQ(Running("RetryEnter"), c.offered);
        EXPECT_EQ(m_screen->m_menu.GetMenuItem(TableScreen::kContinueItem)->GetNeighborButton(3),
                  c.offered ? TableScreen::kRetryItem : -1);
        EXPECT_EQ(m_screen->m_menu.IsButtonDisabled(TableScreen::kRetryItem), !c.offered);
    }
}

TEST_F(HighScoreTableScreenTest, ContinueAndRetryLeadOnAndBackDoesNothing)
{
    struct Case
    {
        int item;
        uint32_t button;
        bool quickPlay;
        GameInitData::GameMode mode;
        const char* next;
    };
    // Quick play overrides the screen Post names: Continue then goes to SongSelect instead of
    // WinnerScreen. The last two rows ask for no screen: Retry in a mode without it, and B.
    const Case kCases[] = {
        {TableScreen::kContinueItem, host::kRemoteA, false, GameInitData::kSingle, "WinnerScreen"},
        {TableScreen::kContinueItem, host::kRemoteA, true, GameInitData::kSingle, "SongSelect"},
        {TableScreen::kRetryItem, host::kRemoteA, true, GameInitData::kSingle, "SongSummary"},
        {TableScreen::kRetryItem, host::kRemoteA, false, GameInitData::kVersus, ""},
        {TableScreen::kContinueItem, host::kRemoteB, false, GameInitData::kSingle, ""},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(::testing::Message() << "item " << c.item << " quick play " << c.quickPlay);
        g_pDataStore->matches.GetCurrentMatch()->m_gameMode = c.mode;
        g_pDataStore->maingame.m_isInQuickPlay = c.quickPlay;
        Post("2", {900000});
        Enter("ScoreSummary");
        m_screen->m_menu.SetSelectedItemNum(c.item);
        Tap(c.button);
        EXPECT_EQ(m_fe->m_fedata.m_NextScreen, c.next);
    }
}

TEST_F(HighScoreTableScreenTest, AnIdWithoutRowsShowsEmptyRowsAndPostsNothing)
{
    SaveGameManager& saves = *SaveGameManager::GetInstance();
    // 57 and 50 are numbers without a table, -1 is negative, invalid is no number, and 3b must not
    // be taken for 3.
    for (const char* id : {"57", "50", "-1", "invalid", "3b"})
    {
        SCOPED_TRACE(id);
        // Serialized before and after and compared byte by byte over the whole save, so a write
        // outside the solo rows would show too.
        saves.SerializeData();
        const std::vector<unsigned char> before(saves.GetSaveGameRawData(),
                                                saves.GetSaveGameRawData() + SaveGameManager::kSaveGameSize);
        Post(id, {900000, 800000});
        Enter("ScoreSummary");
        saves.SerializeData();
        EXPECT_TRUE(std::equal(before.begin(), before.end(), saves.GetSaveGameRawData())) << "the table is untouched";
        for (int row = 0; row < 5; ++row)
        {
            EXPECT_EQ(m_screen->m_scores[row]->m_text, "");
            EXPECT_EQ(m_screen->m_names[row]->m_text, "");
            for (const char* level : {"Easy", "Normal", "Hard"})
                EXPECT_FALSE(Running(std::string("rank") + level + "Enter" + std::to_string(row + 1)));
        }
        EXPECT_EQ(m_screen->m_postHighScore[0], -1);
        EXPECT_EQ(m_screen->m_postHighScore[1], -1);
    }
}

TEST_F(HighScoreTableScreenTest, LeavingAfterAPostingSavesAndLeavingABrowseDoesNot)
{
    const std::string root = std::string(testhost::ScratchDir()) + "/highscores-save";
    std::filesystem::remove_all(root);
    host::StartNand(std::make_unique<host::NandService>(root, 4096, 64));
    SaveGameManager& saves = *SaveGameManager::GetInstance();
    saves.m_saving = true;
    saves.m_virgin = false;
    MemCard::Init();
    // The save's notices would go to the message box: a notice with a choice is answered with the first.
    static bool s_choiceAsked;
    // A static, as the callback captures nothing and cannot reach a local; it is reset because a
    // static keeps its value when the test is repeated in one process.
    s_choiceAsked = false;
    vantoMC::SetMsgCallback(
        [](vantoMC::MsgCallbackParams params) { s_choiceAsked = params.options[0] != vantoMC::kMCMsg_None; }, nullptr);
    // Updates the card library until the save ends, answering a choice with its first option. It
    // makes at most 2000 updates, 33 s of the library's time, so a save that never ends cannot
    // hang the test.
    const auto finishSave = [] {
        for (int frame = 0; frame < 2000 && MemCard::IsOpActive(); ++frame)
        {
            vantoMC::Update(1.0f / 60.0f);
            if (s_choiceAsked && MemCard::IsOpActive())
            {
                // Cleared before the answer, because the answer may bring the next notice at once;
                // cleared afterwards, that notice would be lost.
                s_choiceAsked = false;
                vantoMC::MsgResultCallback(0);
            }
        }
    };
    Enter("AchievementsMenu");
    Leave();
    finishSave();
    EXPECT_FALSE(std::filesystem::exists(root + "/Tril2Profile")) << "browsing changed nothing to keep";

    FillRows();
    Post("2", {900000});
    Enter("ScoreSummary");
    m_screen->m_menu.SetSelectedItemNum(TableScreen::kContinueItem);
    Tap(host::kRemoteA);
    for (int frame = 0; frame < 240 && m_screen->GetScreenState() != Frontend::Screen::Screen_Hidden; ++frame)
        Frame();
    EXPECT_EQ(m_screen->m_selectedScreenMode, TableScreen::SCREEN_MODE_VIEW_HIGH_SCORES);
    finishSave();
    EXPECT_FALSE(MemCard::IsOpActive());
    EXPECT_TRUE(std::filesystem::exists(root + "/Tril2Profile"));

    // What was saved holds the new row.
    SaveGameManager reread;
    // The bytes are read into a second manager, so the score found comes from the serialized data
    // and not from the live table.
    std::copy(saves.GetSaveGameRawData(), saves.GetSaveGameRawData() + SaveGameManager::kSaveGameSize,
              reread.GetSaveGameRawData());
    reread.DeSerializeData();
    int best = 0;
    static_cast<HighScoreTable*>(reread.GetProperty(SaveGameManager::kPlayersHighScoreTable))
        ->GetScore(HIGH_SCORE_MODE_SOLO, 2, 0, best);
    EXPECT_EQ(best, 900000);

    vantoMC::Init(nullptr);
    host::StopNand();
}

TEST_F(HighScoreTableScreenTest, PagingWrapsAndSkipsSongsWithoutATable)
{
    // Leaderboard ids 0..6 stand for songs 10, 905, 3, 1000, 899, 2000 and 7.
    struct Case
    {
        const Edition* edition;
        const char* from;
        bool forwards;
        const char* to;
    };
    // Traced from "0" forwards: id 1 is song 905, which has no table, so the step lands on 2. From
    // 6 it wraps to 0. An id not in the list, "x" or "99", leads to the first song.
    const Case kCases[] = {
        {&kDebugEdition, "0", true, "2"},
        {&kDebugEdition, "2", true, "4"},
        {&kDebugEdition, "4", true, "6"},
        {&kDebugEdition, "6", true, "0"},
        {&kDebugEdition, "0", false, "6"},
        {&kDebugEdition, "4", false, "2"},
        {&kDebugEdition, "x", true, "0"},
        {&kEuropeEdition, "0", true, "2"},
        // The NTSC release names songs by their catalogue ids.
        {&kNtscEdition, "10", true, "3"},
        {&kNtscEdition, "7", true, "10"},
        {&kNtscEdition, "10", false, "7"},
        {&kNtscEdition, "99", true, "10"},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(::testing::Message() << c.edition->programName << " from " << c.from);
        ScopedEdition edition(*c.edition);
        EXPECT_EQ(highscores::StepSongId(*m_catalogue, c.from, c.forwards), c.to);
    }
    {
        // The PAL programs show the current language's five songs of 900 and up: English has 900 to 904.
        ScopedEdition edition(kEuropeEdition);
        // The song's id and its mapping have to change together. 903 lies in the English range
        // where 905 does not, so the European program now stops at id 1.
        m_catalogue->m_songs[1]->m_id = "903";
        m_catalogue->m_leaderboardData.m_mappings[1].first = "903";
        EXPECT_EQ(highscores::StepSongId(*m_catalogue, "0", true), "1");
        // Laid over the European one within the same block: the debug program still passes over
        // 903 and goes to id 2.
        ScopedEdition debug(kDebugEdition);
        EXPECT_EQ(highscores::StepSongId(*m_catalogue, "0", true), "2");
    }
    // No song with a table: paging stays put instead of searching for ever.
    for (Data::Song* song : m_catalogue->m_songs)
        song->m_id = "950";
    for (auto& mapping : m_catalogue->m_leaderboardData.m_mappings)
        mapping.first = "950";
    EXPECT_EQ(highscores::StepSongId(*m_catalogue, "3", true), "3");
    // With no ids at all the given one comes back as it is, and the first song is an empty string.
    m_catalogue->m_leaderboardData.m_mappings.clear();
    EXPECT_EQ(highscores::StepSongId(*m_catalogue, "3", false), "3");
    EXPECT_EQ(highscores::FirstSongId(*m_catalogue), "");
}

TEST_F(HighScoreTableScreenTest, BrowsingStartsAtTheFirstSongsSoloTableAndHeldLeftRepeats)
{
    // The first visit is left with another table and song set, so the second shows that nothing of
    // it is carried over.
    Enter("AchievementsMenu");
    m_screen->m_selectedSongMode = TableScreen::HIGH_SCORE_MODE_DUET;
    m_screen->m_selectedSongID = "4";
    Enter("AchievementsMenu");
    EXPECT_EQ(m_screen->m_selectedSongID, "0");
    EXPECT_EQ(m_screen->m_selectedSongMode, TableScreen::HIGH_SCORE_MODE_SOLO);
    EXPECT_EQ(m_screen->m_menu.GetSelectedItemNum(), TableScreen::kSongBrowserItem);

    // Left steps at the press, then once more holding has added up past 0.35 s; Left wins over Right.
    const uint32_t both = host::kRemoteLeft | host::kRemoteRight;
    // Left from "0" wraps to "6"; had Right won, it would be "2".
    Frame(both);
    EXPECT_EQ(m_screen->m_selectedSongID, "6");
    // 21 frames of 1/60 s are 0.35 s exactly, and only more than that repeats the step.
    for (int frame = 2; frame <= 22; ++frame)
        Frame(both);
    EXPECT_EQ(m_screen->m_selectedSongID, "6") << "0.35 s not yet over";
    // The hold passes the limit within these two frames and steps once: from 6 back over 5, song
    // 2000 without a table, to 4.
    Frame(both);
    Frame(both);
    EXPECT_EQ(m_screen->m_selectedSongID, "4");
    Frame();
    Frame(host::kRemoteRight);
    EXPECT_EQ(m_screen->m_selectedSongID, "6");
    // Go on the browser, its arrows lit, pages on as a click on the right arrow does.
    Frame();
    Frame(host::kRemoteA);
    Frame();
    EXPECT_EQ(m_screen->m_selectedSongID, "0");
}

TEST_F(HighScoreTableScreenTest, TableSwitchesWithin200msAreTakenForBounces)
{
    Enter("AchievementsMenu");
    // A press costs two frames, 33 ms, which add to the waits between presses.
    const auto press = [&](int item) {
        m_screen->m_menu.SetSelectedItemNum(item);
        Tap(host::kRemoteA);
    };
    const auto duetTab = [&] {
        return m_screen->m_menu.GetSubMenuFocus(m_screen->m_menu.GetMenuItem(TableScreen::kDuetItem)->m_subButton) ==
               TableScreen::kDuetItem;
    };
    press(TableScreen::kDuetItem);
    EXPECT_EQ(m_screen->m_selectedSongMode, TableScreen::HIGH_SCORE_MODE_DUET);
    EXPECT_TRUE(duetTab());
    // With the two frames of a press, Solo comes 133 ms after the switch to Duet, inside the 200
    // ms.
    host::Clock().AdvanceMicroseconds(100000);
    press(TableScreen::kSoloItem);
    EXPECT_EQ(m_screen->m_selectedSongMode, TableScreen::HIGH_SCORE_MODE_DUET) << "a bounce";
    EXPECT_TRUE(duetTab()) << "the tab still matches the table";
    // This press comes 183 ms after the refused one but 317 ms after the last real switch. It is
    // accepted, so a refused press does not start the 200 ms again.
    host::Clock().AdvanceMicroseconds(150000);
    press(TableScreen::kSoloItem);
    EXPECT_EQ(m_screen->m_selectedSongMode, TableScreen::HIGH_SCORE_MODE_SOLO);
    EXPECT_FALSE(duetTab());

    // Across the wrap of the 32-bit microsecond clock.
    const uint32_t now = GetCurrentTimeMicro();
    // Brings the clock to 100 ms short of 2^32 microseconds. The Duet press falls before the wrap
    // and the Solo press after it, where the reading is small again; the 333 ms between them must
    // still count as more than 200.
    host::Clock().AdvanceMicroseconds(0x100000000ull - now - 100000);
    press(TableScreen::kDuetItem);
    EXPECT_EQ(m_screen->m_selectedSongMode, TableScreen::HIGH_SCORE_MODE_DUET);
    host::Clock().AdvanceMicroseconds(300000);
    press(TableScreen::kSoloItem);
    EXPECT_EQ(m_screen->m_selectedSongMode, TableScreen::HIGH_SCORE_MODE_SOLO);
}
