/*
 * Checks how the game's shared data store turns raw scores into shown scores and stars, and which
 * fields its clearing calls reset or keep. The fixture builds a new store, publishes it through
 * g_pDataStore, and puts the old pointer back afterwards. The score tests write totals, set the
 * mode on the current match and read the result through out, so score and match data must sit in
 * the same store. The clearing tests first fill fields with values unlike their cleared state,
 * because otherwise a field that was skipped would still pass.
 */
#include "main/game/data/DataStore.h"

#include "main/game/data/SongData.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

// Each test gets its own store behind the global pointer, as start-up creates it.
class DataStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The earlier pointer is kept so that TearDown can hand it back, which lets these tests
        // share a process with others that publish a store of their own.
        m_previous = g_pDataStore;
        m_store.reset(new DataStore());
        g_pDataStore = m_store.get();
        g_pDataStore->Clear();
    }

    void TearDown() override
    {
        // The charts are released while the store is still alive and still published. m_store
        // itself is destroyed later, with the fixture, so by then the global pointer must no
        // longer refer to it.
        g_pDataStore->DeleteAllocatedMem();
        g_pDataStore = m_previous;
    }

    DataStore& Store() { return *m_store; }

private:
    std::unique_ptr<DataStore> m_store;
    DataStore* m_previous = nullptr;
};

TEST_F(DataStoreTest, StarRatingTakesTheLowerTierOnABoundary)
{
    // The pairs sit on both sides of a tier limit: 50000 still earns 0 stars and 50001 earns 1, up
    // to 1000000 with 4 and 1000001 with 5. A limit therefore belongs to the tier below it, and a
    // negative score counts as no stars.
    const struct
    {
        int score;
        int stars;
    } cases[] = {
        {-5, 0},     {0, 0},      {50000, 0},  {50001, 1},  {300000, 1},  {300001, 2},
        {600000, 2}, {600001, 3}, {800000, 3}, {800001, 4}, {1000000, 4}, {1000001, 5},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.stars, Store().out.GetScoreRatingFromScore(c.score)) << "score " << c.score;
    }
}

TEST_F(DataStoreTest, ScoreShownDependsOnHowTheModeSharesResults)
{
    Store().out.m_score[0].m_finalTotal = 700000;
    Store().out.m_score[1].m_finalTotal = 200000;
    // This figure matters in the one-microphone duet alone, where player 1 is shown 250000.75 cut
    // to 250000 and player 0 gets the rest of slot 0, 700000 - 250000.75 = 449999.25, cut to
    // 449999. The 200000 in slot 1 is ignored there. In the solo and family modes both players are
    // shown slot 0, and in the other listed modes each player has their own slot.
    Store().maingame.m_singleMicDuetPlayerTwosScore = 250000.75f;

    const struct
    {
        GameInitData::GameMode mode;
        int player0;
        int player1;
    } cases[] = {
        {GameInitData::kSingle, 700000, 700000},     {GameInitData::kSingle_OnYourOwn, 700000, 700000},
        {GameInitData::kFamily, 700000, 700000},     {GameInitData::kVersus, 700000, 200000},
        {GameInitData::k1MicVersus, 700000, 200000}, {GameInitData::kDuet, 700000, 200000},
        {GameInitData::kTeamPlay, 700000, 200000},   {GameInitData::kVersus_OnYourOwn, 700000, 200000},
        {GameInitData::kAcademy, 700000, 200000},    {GameInitData::kSingleMicDuet, 449999, 250000},
    };
    for (const auto& c : cases)
    {
        // The totals stay the same through the loop, so the mode of the current match, looked up
        // at the time of the call, is what changes the answer.
        Store().matches.GetCurrentMatch()->m_gameMode = c.mode;
        EXPECT_EQ(c.player0, Store().out.GetPlayerScore(0)) << "mode " << c.mode;
        EXPECT_EQ(c.player1, Store().out.GetPlayerScore(1)) << "mode " << c.mode;
    }
}

TEST_F(DataStoreTest, SingleMicDuetSharesAddUpToTheOneTotal)
{
    Store().matches.GetCurrentMatch()->m_gameMode = GameInitData::kSingleMicDuet;
    Store().out.m_score[0].m_finalTotal = 812345;
    Store().maingame.m_singleMicDuetPlayerTwosScore = 400000.4f;
    const int sum = Store().out.GetPlayerScore(0) + Store().out.GetPlayerScore(1);
    // Each share drops its own fraction, so the sum may fall one short of the total. Here 812345 -
    // 400000.4 is about 412344.6, shown as 412344, and with 400000 for the other player that makes
    // 812344.
    EXPECT_GE(sum, 812344);
    EXPECT_LE(sum, 812345);
    // The rating has to follow the share the player is shown. A share of 400000 lies between
    // 300001 and 600000 and earns 2 stars, while the undivided 812345 would earn 4.
    EXPECT_EQ(Store().out.GetScoreRatingFromScore(Store().out.GetPlayerScore(1)), Store().out.GetScoreRating(1));
}

TEST_F(DataStoreTest, ClearStartsARunButLeavesSongStateAlone)
{
    DataStore& store = Store();
    store.m_hackyBugDelay = true;
    store.m_gameIsActive = true;
    store.m_showFEFrame = true;
    store.m_activeFrame = 3;
    store.m_mainMenuActive = true;
    store.msg.m_requestFinishGame = true;
    store.songStats.m_grade = 4;
    store.video.m_videoFilename = "songs/S1/video";
    store.video.m_videoTime = 12.5f;
    store.maingame.m_renderCaret = false;
    store.maingame.m_activePlayers = 2;
    store.out.m_score[1].SetTotal(1234.0f);
    store.out.m_songId = "15";
    // Four players are set, yet the score filled below is at index 7. Clear must wipe cumulative
    // scores beyond the current player count, unlike ClearMatchScoringData, which stops at that
    // count.
    store.matches.m_numPlayers = 4;
    store.matches.m_currentMatchIdx = 3;
    store.matches.m_cumulativeScores[7] = 99.0f;
    store.matches.m_matches[3].m_gameMode = GameInitData::kDuet;
    store.matches.m_matches[3].m_songId = "1";
    store.out.m_scoreTier1 = 50000;

    store.Clear();

    // These four survive: two store flags, the pending finish request and the song statistics.
    // Code that needs them reset cannot rely on Clear for it.
    EXPECT_TRUE(store.m_hackyBugDelay);
    EXPECT_TRUE(store.m_gameIsActive);
    EXPECT_TRUE(store.msg.m_requestFinishGame);
    EXPECT_EQ(4, store.songStats.m_grade);
    EXPECT_FALSE(store.m_showFEFrame);
    EXPECT_EQ(0, store.m_activeFrame);
    EXPECT_FALSE(store.m_mainMenuActive);
    EXPECT_TRUE(store.video.m_videoFilename.empty());
    EXPECT_EQ(0.0f, store.video.m_videoTime);
    EXPECT_TRUE(store.maingame.m_renderCaret);
    EXPECT_EQ(0u, store.maingame.m_activePlayers);
    EXPECT_EQ(0.0f, store.out.m_score[1].GetTotal());
    EXPECT_TRUE(store.out.m_songId.empty());
    EXPECT_EQ(0u, store.matches.m_numPlayers);
    EXPECT_EQ(0.0f, store.matches.m_cumulativeScores[7]);
    // The match index survives, and the match keeps its mode while losing its song.
    EXPECT_EQ(&store.matches.m_matches[3], store.matches.GetCurrentMatch());
    EXPECT_EQ(GameInitData::kDuet, store.matches.GetCurrentMatch()->m_gameMode);
    EXPECT_TRUE(store.matches.GetCurrentMatch()->m_songId.empty());
    EXPECT_EQ(1000000, store.out.m_scoreTier5);
}

TEST_F(DataStoreTest, ClearMatchScoringDataResetsOnlyThePlannedMatchesAndPlayers)
{
    MultiMatchData& matches = Store().matches;
    // With two matches and three players planned, matches 0 and 1 and scores 0 to 2 are reset. The
    // checks below look at the last entry inside each limit and the first one outside it, so a
    // loop that runs one step too far or too short fails. The current match also goes back to 0,
    // from 1.
    matches.m_numMatches = 2;
    matches.m_numPlayers = 3;
    matches.m_currentMatchIdx = 1;
    for (GameInitData& match : matches.m_matches)
    {
        match.m_predictions[0] = match.m_predictions[1] = 5;
        match.m_tokensToWin[0] = match.m_tokensToWin[1] = 6;
    }
    for (float& score : matches.m_cumulativeScores)
    {
        score = 10.0f;
    }

    Store().ClearMatchScoringData();

    EXPECT_EQ(0u, matches.m_currentMatchIdx);
    EXPECT_EQ(0u, matches.m_matches[1].m_predictions[1]);
    EXPECT_EQ(0u, matches.m_matches[1].m_tokensToWin[0]);
    EXPECT_EQ(5u, matches.m_matches[2].m_predictions[0]);
    EXPECT_EQ(6u, matches.m_matches[2].m_tokensToWin[1]);
    EXPECT_EQ(0.0f, matches.m_cumulativeScores[2]);
    EXPECT_EQ(10.0f, matches.m_cumulativeScores[3]);
}

TEST_F(DataStoreTest, ClearingAMatchPicksEasyWhereAFreshOneIsMedium)
{
    GameInitData fresh;
    EXPECT_EQ(GameInitData::kMedium, fresh.m_difficultyLevel[0]);
    EXPECT_EQ(GameInitData::kMedium, fresh.m_difficultyLevel[1]);
    EXPECT_EQ(GameInitData::kSingle, fresh.m_gameMode);

    fresh.m_gameMode = GameInitData::kFamily;
    fresh.m_playerNumber[1] = 5;
    fresh.m_catchupLevel[0] = GameInitData::kCatchupStrong;
    fresh.m_songFilename[1] = "songs/S1/part2.xml";
    fresh.m_endMatchAwardsChecked = true;
    // Clear is not the same as building a new match: it sets both difficulties to easy instead of
    // medium, and it keeps the mode and the player numbers. A reused match therefore still carries
    // those from its previous use.
    fresh.Clear();

    EXPECT_EQ(GameInitData::kEasy, fresh.m_difficultyLevel[0]);
    EXPECT_EQ(GameInitData::kEasy, fresh.m_difficultyLevel[1]);
    EXPECT_EQ(GameInitData::kCatchupOff, fresh.m_catchupLevel[0]);
    EXPECT_TRUE(fresh.m_songFilename[1].empty());
    EXPECT_FALSE(fresh.m_endMatchAwardsChecked);
    EXPECT_EQ(GameInitData::kFamily, fresh.m_gameMode);
    EXPECT_EQ(5u, fresh.m_playerNumber[1]);
}

TEST_F(DataStoreTest, ClearFreesEveryMatchsCharts)
{
    // Run under AddressSanitizer this also shows each chart is freed exactly once.
    Store().matches.m_matches[0].m_playerSong[0] = new SongData::Song();
    Store().matches.m_matches[19].m_playerSong[1] = new SongData::Song();

    Store().Clear();
    // The store owns the charts placed in its matches and deletes them on Clear. The second call,
    // and the release in TearDown, meet the same slots again, so the pointers must be null after
    // the first call or the charts would be deleted twice.
    Store().Clear();

    EXPECT_EQ(nullptr, Store().matches.m_matches[0].m_playerSong[0]);
    EXPECT_EQ(nullptr, Store().matches.m_matches[19].m_playerSong[1]);
}

TEST_F(DataStoreTest, MainGameClearTurnsTheViewBackOn)
{
    MainGameData& game = Store().maingame;
    game.m_renderBackplates = game.m_renderFlairMeter = game.m_renderBonusDock = false;
    game.m_renderCaret = game.m_renderLozenges = game.m_renderHud = false;
    // This flag is set the opposite way from the six above because its cleared state is off,
    // whereas theirs is on.
    game.m_renderCaretInCentreOfBackplate = true;
    game.m_bonusScore[1][3] = 750;
    game.m_specialPageID[19] = 7;
    game.m_nextMicHolder = 2;

    game.Clear();

    EXPECT_TRUE(game.m_renderBackplates && game.m_renderFlairMeter && game.m_renderBonusDock);
    EXPECT_TRUE(game.m_renderCaret && game.m_renderLozenges && game.m_renderHud);
    EXPECT_FALSE(game.m_renderCaretInCentreOfBackplate);
    EXPECT_EQ(-1, game.m_playerOneLastSelectedDifficulty);
    EXPECT_EQ(-1, game.m_playerTwoLastSelectedDifficulty);
    EXPECT_EQ(36.0f, game.m_smallFontSize);
    EXPECT_EQ(0, game.m_bonusScore[1][3]);
    EXPECT_EQ(0, game.m_specialPageID[19]);
    EXPECT_EQ(0, game.m_nextMicHolder);
}

TEST(SongStatsDataTest, ClearStartsEveryoneOnFlairOneWithNoHighScorePlace)
{
    SongStatsData stats;
    stats.m_playerStats[1].m_longestNote = 3.0f;
    stats.m_playerStats[0].m_pageBonusCollected = 4;
    stats.m_lessonPassed = true;
    stats.Clear();
    for (const PlayerStatsData& player : stats.m_playerStats)
    {
        // Flair starts at 1 and the table position at 6, so filling the statistics with zeros
        // would not give the same state as Clear.
        EXPECT_EQ(1, player.m_highestFlair);
        EXPECT_EQ(6, player.m_highScoreTablePos);
        EXPECT_EQ(0, player.m_pageBonusCollected);
        EXPECT_EQ(0.0f, player.m_longestNote);
    }
    EXPECT_FALSE(stats.m_lessonPassed);
}

TEST(ScoreDataTest, CopyingCarriesOnlyTheScoreAndTheSong)
{
    ScoreData source;
    source.SetTotal(4321.5f);
    source.SetSongId("15");
    source.m_runTheRiskTokens = 3;
    source.m_finalTotal = 4321;

    ScoreData assigned;
    // The 99 shows that assignment leaves the target's final total alone instead of copying 4321
    // or resetting it. A copy-constructed score has no earlier value to keep and ends up with 0.
    assigned.m_finalTotal = 99;
    assigned = source;
    const ScoreData copied(source);

    // The cast gives both list entries the type const ScoreData*. Without it the braces would mix
    // a pointer to non-const with a pointer to const, and the loop's type could not be deduced.
    for (const ScoreData* result : {static_cast<const ScoreData*>(&assigned), &copied})
    {
        EXPECT_EQ(4321.5f, result->GetTotal());
        EXPECT_EQ("15", result->GetSongId());
        EXPECT_EQ(0, result->m_runTheRiskTokens);
    }
    EXPECT_EQ(99, assigned.m_finalTotal);
    EXPECT_EQ(0, copied.m_finalTotal);
}

} // namespace

namespace
{

TEST_F(DataStoreTest, AnUnknownGameModeStopsTheDebugBuild)
{
    Store().matches.GetCurrentMatch()->m_gameMode = GameInitData::kNumGameModes;
    // The call runs in a child process that is expected to die, so this process and its fixture
    // carry on. The text is matched against what the child writes to its error stream.
    EXPECT_DEATH(Store().out.GetPlayerScore(0), "Unhandled game mode");
}

} // namespace
