/*
 * Loads settings files through GameSettings and compares what comes out with a default-built
 * object, which carries the built-in values. ScratchDisc supplies the file for a test, and
 * ExpectSameSettings does the field-by-field comparison. Two tests go a step further: they set up
 * a song with its players, call ApplyToPlayers, which needs those players to exist already, and
 * read the numbers back from the players, their score keepers and the shared store.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "main/game/GameSettings.h"
#include "main/game/logic/ScoreKeeper.h"
#include "support/host/ScratchDisc.h"
#include "support/host/TestEdition.h"
#include "support/tools/TestCharts.h"

using testcharts::MakePage;
using testcharts::MakeSong;

namespace
{

// Uses EXPECT throughout, so one run reports every field that differs. Values are compared
// exactly, because a default and the same number read from a file should give the same result.
void ExpectSameSettings(const GameSettings& a, const GameSettings& b)
{
    EXPECT_EQ(a.m_academyThreshold, b.m_academyThreshold);
    // These two arrays are indexed by difficulty; the flair arrays below have their own length.
    for (int level = 0; level < NUM_LEVELS; ++level)
    {
        EXPECT_EQ(a.m_scoremaxes[level], b.m_scoremaxes[level]) << level;
        EXPECT_EQ(a.m_leniences[level], b.m_leniences[level]) << level;
    }
    EXPECT_EQ(a.m_hasFlairSettings, b.m_hasFlairSettings);
    EXPECT_EQ(a.m_flairLevels, b.m_flairLevels);
    EXPECT_EQ(a.m_sparkThreshold, b.m_sparkThreshold);
    // Goes over the full arrays and not just the first m_flairLevels entries, so that values left
    // behind by a rejected table show up too.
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
    // No scratch disc exists yet, so this reads the settings file of the sample disc.
    GameSettings fromDisc;
    EXPECT_TRUE(fromDisc.LoadSettings(GameSettings::kDefaultPath));
    ExpectSameSettings(GameSettings(), fromDisc);

    // An empty disc, so the same path finds no file. The load reports false, yet the object keeps
    // its built-in values and can still be used.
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
    // The set-up gives both singers easy; the second is raised to hard in the match before the
    // players are added.
    setUp.m_store.matches.GetCurrentMatch()->m_difficultyLevel[1] = GameInitData::kHard;
    Player* players[2];
    for (unsigned int i = 0; i < 2; ++i)
        players[i] = setUp.AddPlayer(i, MakeSong({MakePage(0, {{60, 4.0f, 5.0f}}, 6.0f)}));
    settings.ApplyToPlayers();
    // Each lenience comes from the singer's own level: 3 is easy_lenience for the first and 1 is
    // hard_lenience for the second.
    EXPECT_EQ(players[0]->GetLenience(), 3.0f);
    EXPECT_EQ(players[0]->GetDifficulty(), Player::kEasy);
    EXPECT_EQ(players[1]->GetLenience(), 1.0f);
    EXPECT_EQ(players[1]->GetDifficulty(), Player::kHard);
    // The total is a single shared value, so the last singer's level decides it: 300 from
    // hard_max, not the 100 of easy_max.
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
    // One player and one long note, so that the flair table is all that matters; the file has no
    // score table, and the load still succeeds.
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
    // One whole spark lifts the keeper from the first flair level to the second, and the
    // multiplier from 1 to 3.
    keeper->AddSpark(1.0f);
    EXPECT_FLOAT_EQ(keeper->GetMultiplier(), 3.0f);
}

// A damaged settings file plays on the built-in values where it fails, in every program, with one
// line where logging is on.
TEST(GameSettingsTest, DamagedPartsFallBackToTheBuiltInValues)
{
    using Fields = std::vector<std::pair<std::string, std::string>>;
    // These are the built-in scores. The expected object is a default one, so they match whether a
    // case reads them or falls back.
    const Fields scores = {{"easy_max", "1000000"},  {"medium_max", "1000000"},  {"hard_max", "1000000"},
                           {"academy_max", "12000"}, {"easy_lenience", "2.0"},   {"medium_lenience", "1.0"},
                           {"hard_lenience", "0.5"}, {"academy_lenience", "1.0"}};
    const Fields builtInFlair = {
        {"flair_levels", "11"},
        {"spark_threshold", "0.75"},
        {"flair_multipliers", "{ 1.0, 1.01, 1.02, 1.03, 1.04, 1.05, 1.06, 1.07, 1.08, 1.09, 1.1 }"},
        {"percentage_of_song_length_per_flair", "{ 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8 }"},
        {"history_length", "6"}};
    // Every value here differs from the built-in one, so a field kept from a damaged table would
    // fail the comparison.
    const Fields flair = {{"flair_levels", "2"},
                          {"spark_threshold", "0.5"},
                          {"flair_multipliers", "{ 1, 3 }"},
                          {"percentage_of_song_length_per_flair", "{ 10, 10 }"},
                          {"history_length", "4"}};
    // The fields with one left out (an empty key leaves none out) or one given another value.
    const auto table = [](const Fields& fields, const std::string& skip = "", const std::string& key = "",
                          const std::string& value = "") {
        // Writes the fields as a Lua table, dropping the one named by skip and putting value in
        // place of the one named by key.
        std::string text = "{ ";
        for (const auto& field : fields)
            if (field.first != skip)
                text += field.first + " = " + (field.first == key ? value : field.second) + ", ";
        return text + "}";
    };
    // An empty flairTable leaves the FlairSettings key out altogether, which is not the same as
    // giving an empty table.
    const auto file = [](const std::string& normalised, const std::string& flairTable) {
        return "settings = { NormalisedScores = " + normalised +
               (flairTable.empty() ? "" : ", FlairSettings = " + flairTable) + " }";
    };
    const struct
    {
        const char* name;
        std::string file;
        bool hasFlair;
    } cases[] = {
        {"no flair table", file(table(scores), ""), false},
        {"no levels", file(table(scores), table(flair, "flair_levels")), true},
        {"no spark threshold", file(table(scores), table(flair, "spark_threshold")), true},
        {"no multipliers", file(table(scores), table(flair, "flair_multipliers")), true},
        {"no percentages", file(table(scores), table(flair, "percentage_of_song_length_per_flair")), true},
        {"no history", file(table(scores), table(flair, "history_length")), true},
        {"short multipliers", file(table(scores), table(flair, "", "flair_multipliers", "{ 1 }")), true},
        {"too many levels", file(table(scores), table(flair, "", "flair_levels", "20")), true},
        {"a lenience missing", file(table(scores, "hard_lenience"), table(builtInFlair)), true},
    };
    for (const Edition* edition : {&kDebugEdition, &kNtscEdition, &kNordicEdition, &kEuropeEdition})
    {
        ScopedEdition program(*edition);
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(edition->programName) + ": " + c.name);
            ScratchDisc disc;
            disc.Write(GameSettings::kDefaultPath, c.file);
            GameSettings settings;
            // Only the load is captured, so the line count below covers nothing else.
            testing::internal::CaptureStdout();
            EXPECT_TRUE(settings.LoadSettings(GameSettings::kDefaultPath));
            const std::string log = testing::internal::GetCapturedStdout();
            // Exactly one line per load where debugChecks is set, and none elsewhere. A file
            // without a flair table counts as well.
            EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), edition->debugChecks ? 1 : 0) << log;
            GameSettings expected;
            // The flag is the one field that may differ from a default object.
            expected.m_hasFlairSettings = c.hasFlair;
            ExpectSameSettings(expected, settings);
        }
    }
}

TEST(GameSettingsTest, NumbersBeyondIntRangeStopAtTheirLimits)
{
    ScratchDisc disc;
    // 1e300 is a valid Lua number but far outside int, and converting it directly is undefined in
    // C++, so the limit has to be applied while it is still a floating-point value.
    disc.Write(GameSettings::kDefaultPath,
               "settings = { FlairSettings = { flair_levels = 2, spark_threshold = 0.5, flair_multipliers = { 1, 3 },"
               " percentage_of_song_length_per_flair = { 10, 10 }, history_length = 1e300 } }");
    GameSettings settings;
    EXPECT_TRUE(settings.LoadSettings(GameSettings::kDefaultPath));
    // Two and not the built-in 11: the oversized number is cut to its limit, and the rest of the
    // table is still used.
    EXPECT_EQ(settings.m_flairLevels, 2);
    EXPECT_EQ(settings.m_historyLength, GameSettings::kMaxHistoryLength);
}

} // namespace
