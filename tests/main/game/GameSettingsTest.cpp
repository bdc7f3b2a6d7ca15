#include <gtest/gtest.h>

#include "main/game/GameSettings.h"
#include "main/game/logic/ScoreKeeper.h"
#include "support/ScratchDisc.h"
#include "support/TestCharts.h"

using testcharts::MakePage;
using testcharts::MakeSong;

namespace
{

void ExpectSameSettings(const GameSettings& a, const GameSettings& b)
{
    EXPECT_EQ(a.m_academyThreshold, b.m_academyThreshold);
    for (int level = 0; level < NUM_LEVELS; ++level)
    {
        EXPECT_EQ(a.m_scoremaxes[level], b.m_scoremaxes[level]) << level;
        EXPECT_EQ(a.m_leniences[level], b.m_leniences[level]) << level;
    }
    EXPECT_EQ(a.m_hasFlairSettings, b.m_hasFlairSettings);
    EXPECT_EQ(a.m_flairLevels, b.m_flairLevels);
    EXPECT_EQ(a.m_sparkThreshold, b.m_sparkThreshold);
    for (int level = 0; level < GameSettings::MAX_LEVELS; ++level)
    {
        EXPECT_EQ(a.m_flairMultipliers[level], b.m_flairMultipliers[level]) << level;
        EXPECT_EQ(a.m_flairPercentages[level], b.m_flairPercentages[level]) << level;
    }
    EXPECT_EQ(a.m_waitForPageEnd, b.m_waitForPageEnd);
    EXPECT_EQ(a.m_historyLength, b.m_historyLength);
}

TEST(GameSettingsTest, BuiltInValuesEqualTheSampleDiscAndStandInForAMissingFile)
{
    GameSettings fromDisc;
    EXPECT_TRUE(fromDisc.LoadSettings(GameSettings::kDefaultPath));
    ExpectSameSettings(GameSettings(), fromDisc);

    ScratchDisc empty;
    GameSettings missing;
    EXPECT_FALSE(missing.LoadSettings(GameSettings::kDefaultPath));
    ExpectSameSettings(GameSettings(), missing);
}

TEST(GameSettingsTest, EachSingerGetsTheirOwnLenienceButTheLastSingersScoreTotal)
{
    ScratchDisc disc;
    disc.Write("game/settings/general.lua",
               "settings = { academy_threshold = 0.5, NormalisedScores = { easy_max = 100, medium_max = 200,"
               " hard_max = 300, academy_max = 400, easy_lenience = 3, medium_lenience = 2, hard_lenience = 1,"
               " academy_lenience = 4 } }");
    GameSettings settings;
    ASSERT_TRUE(settings.LoadSettings(GameSettings::kDefaultPath));
    EXPECT_FALSE(settings.m_hasFlairSettings);

    testcharts::SongSetUp setUp(GameInitData::kVersus, GameInitData::kEasy, 2);
    setUp.m_store.matches.GetCurrentMatch()->m_difficultyLevel[1] = GameInitData::kHard;
    Player* players[2];
    for (unsigned int i = 0; i < 2; ++i)
        players[i] = setUp.AddPlayer(i, MakeSong({MakePage(0, {{60, 4.0f, 5.0f}}, 6.0f)}));
    settings.ApplyToPlayers();
    EXPECT_EQ(players[0]->GetLenience(), 3.0f);
    EXPECT_EQ(players[0]->GetDifficulty(), Player::kEasy);
    EXPECT_EQ(players[1]->GetLenience(), 1.0f);
    EXPECT_EQ(players[1]->GetDifficulty(), Player::kHard);
    EXPECT_EQ(setUp.m_store.maingame.m_scoreTotal, 300u);
    EXPECT_EQ(setUp.m_store.maingame.m_academyThreshold, 0.5f);
    // Without a flair table the keepers keep their construction values.
    EXPECT_EQ(players[0]->GetScoreKeeper()->GetMaxFlairLevel(), ScoreKeeper::MAX_LEVELS);
}

TEST(GameSettingsTest, FlairTableReachesTheScoreKeepers)
{
    ScratchDisc disc;
    disc.Write("game/settings/general.lua",
               "settings = { FlairSettings = { flair_levels = 2, spark_threshold = 0.5,"
               " flair_multipliers = { 1, 3 }, percentage_of_song_length_per_flair = { 10, 10 },"
               " wait_for_page_end = true, history_length = 4 } }");
    GameSettings settings;
    ASSERT_TRUE(settings.LoadSettings(GameSettings::kDefaultPath));
    testcharts::SongSetUp setUp(GameInitData::kSingle, GameInitData::kMedium);
    Player* player = setUp.AddPlayer(0, MakeSong({MakePage(0, {{60, 4.0f, 14.0f}}, 15.0f)}));
    settings.ApplyToPlayers();
    ScoreKeeper* keeper = player->GetScoreKeeper();
    EXPECT_EQ(keeper->GetMaxFlairLevel(), 2);
    // Half the note's frames hit: a spark, held for the page's end.
    keeper->NoteTickFrame(true, 0);
    keeper->NoteTickFrame(false, 0);
    keeper->EvaluateNote(testcharts::MakeNote(60, 4.0f, 5.0f), 0);
    EXPECT_FLOAT_EQ(keeper->GetSparksWaiting(), 1.0f);
    keeper->AddSpark(1.0f);
    EXPECT_FLOAT_EQ(keeper->GetMultiplier(), 3.0f);
}

TEST(GameSettingsTest, DamagedFlairTablesAreLoggedAndReadAsFarAsTheyGo)
{
    struct Case
    {
        const char* flair;
        int levels;
        float firstMultiplier;
        const char* message;
    };
    const Case cases[] = {
        {"flair_levels = 40, flair_multipliers = { 2 }, percentage_of_song_length_per_flair = { 5 }", 16, 2.0f,
         "40 flair levels, only 16 are used"},
        {"flair_levels = 3, flair_multipliers = { 2, 2 }, percentage_of_song_length_per_flair = { 5, 5, 5 }", 3, 2.0f,
         "flair_multipliers has 2 numbers, not 3"},
        {"flair_levels = 2, percentage_of_song_length_per_flair = { 5, 5 }", 2, 0.0f,
         "flair_multipliers is missing"},
        {"flair_levels = 1e300, history_length = -1e300", 16, 0.0f, "flair levels, only 16 are used"},
    };
    for (const Case& c : cases)
    {
        ScratchDisc disc;
        disc.Write("game/settings/general.lua", std::string("settings = { FlairSettings = { ") + c.flair + " } }");
        GameSettings settings;
        testing::internal::CaptureStdout();
        EXPECT_TRUE(settings.LoadSettings(GameSettings::kDefaultPath)) << c.flair;
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(settings.m_flairLevels, c.levels) << c.flair;
        EXPECT_EQ(settings.m_flairMultipliers[0], c.firstMultiplier) << c.flair;
        EXPECT_NE(log.find(c.message), std::string::npos) << log;
    }
}

} // namespace
