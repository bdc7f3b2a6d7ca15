#include <gtest/gtest.h>

#include "main/game/GameSettings.h"
#include "main/game/logic/PlayerStats.h"
#include "main/game/logic/ScoreKeeper.h"
#include "main/game/logic/SongScoring.h"
#include "support/tools/TestCharts.h"

using testcharts::MakePage;
using testcharts::MakeSong;

namespace
{

// Leniences 2.0 / 1.0 / 0.5 (easy, medium, hard), as the sample disc has them.
class SongScoringTest : public ::testing::Test
{
protected:
    Player* AddPlayer(SongData::Song* song, Player::Difficulty difficulty)
    {
        Player* player = m_setUp.AddPlayer(0, song);
        player->SetDifficulty(difficulty);
        player->SetLenience(m_settings.m_leniences[difficulty]);
        return player;
    }

    testcharts::SongSetUp m_setUp;
    GameSettings m_settings;
    SongScoring m_scoring{m_settings};
};

TEST_F(SongScoringTest, ToleranceDependsOnDifficultyAndStreak)
{
    Player* player = AddPlayer(MakeSong({MakePage(0, {{60, 4.0f, 5.0f}}, 6.0f)}), Player::kEasy);
    struct Case
    {
        Player::Difficulty difficulty;
        float distance;
        bool curve;
        int streakBefore;
        float result;
        int streakAfter;
    } cases[] = {
        {Player::kEasy, 2.0f, false, 0, 1.0f, 1},   // within the easy lenience
        {Player::kEasy, 2.5f, false, 0, 0.0f, 0},   // beyond easy with no widening: streak untouched
        {Player::kEasy, 4.4f, false, 11, 1.0f, 10}, // widened by 2.5, but not good
        {Player::kMedium, 0.9f, false, 0, 1.0f, 1},
        {Player::kMedium, 1.5f, false, 0, 0.0f, 0}, // between medium and easy lenience: misses
        {Player::kMedium, 2.2f, false, 1, 1.0f, 0}, // widened by 1.25
        {Player::kMedium, 2.2f, true, 0, 1.0f, 1},  // a curve takes 1.25 off
        {Player::kHard, 0.5f, false, 15, 1.0f, 15}, // the streak stops at 15
        {Player::kHard, 1.0f, false, 0, 0.0f, 0},   // within easy, beyond hard: misses, streak floors at 0
        {Player::kHard, 1.0f, false, 3, 1.0f, 2},   // widened by 0.5
        {Player::kHard, 1.9f, false, 5, 0.0f, 4},   // a miss within easy lowers the streak
        {Player::kHard, 2.6f, false, 5, 0.0f, 5},   // a miss beyond easy (widened) leaves it
        {Player::kHard, 1.9f, true, 0, 1.0f, 1},    // a curve takes 1.5 off
        {Player::kAcademy, 0.99f, false, 4, 1.0f, 4},
        {Player::kAcademy, 1.0f, false, 4, 0.0f, 4},
    };
    for (const Case& c : cases)
    {
        player->SetDifficulty(c.difficulty);
        player->HitHistory() = c.streakBefore;
        EXPECT_EQ(m_scoring.CalculateMultiplier(player, c.distance, c.curve), c.result)
            << c.difficulty << " at " << c.distance;
        EXPECT_EQ(player->HitHistory(), c.streakAfter) << c.difficulty << " at " << c.distance;
    }
}

struct FrameCase
{
    const char* what;
    bool spoken;
    bool harmony;
    float sung; // 0 = silence
    bool hitNote;
    bool hitHarmony;
};

// One frame in the middle of a note of pitch 60 (harmony 56) on medium.
TEST_F(SongScoringTest, EachFrameHitsTheMelodyTheHarmonyOrNothing)
{
    const FrameCase cases[] = {
        {"on pitch", false, false, 60.3f, true, false},
        {"an octave up", false, false, 72.0f, true, false},
        {"two off", false, false, 62.0f, false, false},
        {"spoken, far off", true, false, 66.0f, true, false},
        {"silence on a spoken note", true, false, 0.0f, false, false},
        {"nearer the harmony", false, true, 56.5f, false, true},
        {"nearer the melody", false, true, 59.5f, true, false},
    };
    for (const FrameCase& c : cases)
    {
        testcharts::SongSetUp setUp;
        SongData::Page page = MakePage(0, {{60, 4.0f, 5.0f}}, 6.0f);
        page.m_notes[0].m_spoken = c.spoken;
        if (c.harmony)
            page.m_harmonies.push_back(testcharts::MakeNote(56, 4.0f, 5.0f));
        Player* player = setUp.AddPlayer(0, MakeSong({page}));
        player->SetDifficulty(Player::kMedium);
        player->SetLenience(1.0f);
        player->GetSongData()->m_LowestNote = 49; // the folding's song range
        player->GetSongData()->m_HighestNote = 73;
        SongScoring scoring(m_settings);
        scoring.m_timer = 4.5f;
        scoring.ScoreSungPitch(player, c.sung, 0.5f);

        const MainGameData& game = setUp.m_store.maingame;
        EXPECT_EQ(game.m_hitNote[0], c.hitNote) << c.what;
        EXPECT_EQ(game.m_hitHarmony[0], c.hitHarmony) << c.what;
        // Half a second of a one-second note: half the total, the harmony half again.
        const float expected = c.hitNote ? 500000.0f : c.hitHarmony ? 750000.0f : 0.0f;
        EXPECT_NEAR(player->GetScoreKeeper()->GetScore(), expected, 1.0f) << c.what;
        const PlayerStatsData& stats = setUp.m_store.songStats.m_playerStats[0];
        EXPECT_FLOAT_EQ(stats.m_melodiesHitTime, c.hitNote && !c.spoken ? 0.5f : 0.0f) << c.what;
        EXPECT_FLOAT_EQ(stats.m_spokenWordsHitTime, c.hitNote && c.spoken ? 0.5f : 0.0f) << c.what;
        EXPECT_FLOAT_EQ(stats.m_harmoniesHitTime, c.hitHarmony ? 0.5f : 0.0f) << c.what;
    }
}

TEST_F(SongScoringTest, SilenceBreaksTheRunButKeepsTheStreak)
{
    Player* player = AddPlayer(MakeSong({MakePage(0, {{60, 4.0f, 6.0f}}, 7.0f)}), Player::kMedium);
    m_scoring.m_timer = 4.5f;
    for (int frame = 0; frame < 3; ++frame)
        m_scoring.ScoreSungPitch(player, 60.0f, 0.1f);
    EXPECT_NEAR(m_scoring.m_noteLength[0], 0.3f, 1e-5f);
    EXPECT_EQ(player->HitHistory(), 3);
    m_scoring.ScoreSungPitch(player, 0.0f, 0.1f);
    EXPECT_EQ(m_scoring.m_noteLength[0], 0.0f);
    EXPECT_EQ(player->HitHistory(), 3);
    EXPECT_NEAR(m_setUp.m_store.songStats.m_playerStats[0].m_longestNote, 0.3f, 1e-5f);
}

TEST_F(SongScoringTest, SecondSingersPagesOfAOneMicrophoneDuetAreCountedApart)
{
    testcharts::SongSetUp setUp(GameInitData::kSingleMicDuet);
    Player* player =
        setUp.AddPlayer(0, MakeSong({MakePage(0, {{60, 4.0f, 5.0f}}, 6.0f, Player::PlayerMicHolder_Player1),
                                     MakePage(1, {{60, 7.0f, 8.0f}}, 9.0f, Player::PlayerMicHolder_Player2)}));
    player->SetDifficulty(Player::kMedium);
    player->SetLenience(1.0f);
    SongScoring scoring(m_settings);
    scoring.m_timer = 4.5f;
    scoring.ScoreSungPitch(player, 60.0f, 0.5f);
    EXPECT_EQ(setUp.m_store.maingame.m_singleMicDuetPlayerTwosScore, 0.0f);
    player->SetCurrentPage(1);
    player->SetCurrentNote(0);
    scoring.m_timer = 7.5f;
    scoring.ScoreSungPitch(player, 60.0f, 0.5f);
    // Two seconds of notes share the total: half a second is a quarter of it.
    EXPECT_NEAR(setUp.m_store.maingame.m_singleMicDuetPlayerTwosScore, 250000.0f, 1.0f);
    EXPECT_NEAR(player->GetScoreKeeper()->GetScore(), 500000.0f, 1.0f);
}

} // namespace
