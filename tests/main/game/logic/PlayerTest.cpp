/*
 * Checks how a Player finds the note under the clock, shares the score total over its notes,
 * records bonus pages and reports a change of microphone holder. Each scenario builds its own
 * SongSetUp, whose AddPlayer turns a small hand-made song into a player, and reads results from
 * the player, its score keeper or the set-up's store.
 */
#include <gtest/gtest.h>

#include "Scorer.h"
#include "main/game/logic/ScoreKeeper.h"
#include "support/tools/TestCharts.h"

using testcharts::MakePage;
using testcharts::MakeSong;

TEST(PlayerTest, NoteUnderTheClockAllowsForTheMicrophoneDelayButTheHarmonyDoesNot)
{
    testcharts::SongSetUp setUp;
    SongData::Page page = MakePage(0, {{60, 10.0f, 11.0f}}, 12.0f);
    page.m_harmonies.push_back(testcharts::MakeNote(57, 10.0f, 11.0f));
    Player* player = setUp.AddPlayer(0, MakeSong({page}));

    // A delay of 100 ms moves the melody's window from 10.0-11.0 to 10.1-11.1, both ends excluded.
    // At 11.05 the melody note is therefore still found, while the harmony has already ended.
    scorer::UseMicrophoneDelay(100);
    EXPECT_EQ(player->GetCurrentNoteData(10.05f), nullptr);
    EXPECT_EQ(player->GetCurrentNoteData(10.1f), nullptr); // strictly after the start
    ASSERT_NE(player->GetCurrentNoteData(10.11f), nullptr);
    EXPECT_EQ(player->GetCurrentNoteData(11.05f)->m_note, 60);
    EXPECT_EQ(player->GetCurrentNoteData(11.1f), nullptr);
    ASSERT_NE(player->GetCurrentHarmonyData(10.05f), nullptr);
    EXPECT_EQ(player->GetCurrentHarmonyData(11.05f), nullptr);
    // The delay is not part of setUp, so it is put back by hand to keep it out of the tests that
    // follow.
    scorer::UseMicrophoneDelay(0);

    // Only the note at the cursor counts, and never the end marker.
    player->SetCurrentNote(1);
    // The page has one note, at index 0, so cursor 1 is already past it even though 10.5 lies
    // within its time.
    EXPECT_EQ(player->GetCurrentNoteData(10.5f), nullptr);
    EXPECT_EQ(player->GetCurrentNoteData(11.99f), nullptr);
}

TEST(PlayerTest, ScoreTotalIsSharedOverTheScoredNoteTime)
{
    // Two seconds of notes: 500000 points a second, half that in a two-microphone duet.
    for (bool half : {false, true})
    {
        testcharts::SongSetUp setUp;
        Player* player = setUp.AddPlayer(
            0, MakeSong({MakePage(0, {{60, 4.0f, 5.0f}}, 6.0f), MakePage(1, {{62, 7.0f, 8.0f}}, 9.0f)}), half);
        EXPECT_NEAR(player->GetScoreKeeper()->ScoreNote(1.0f, 1.0f), half ? 250000.0f : 500000.0f, 1.0f);
    }

    // In a lesson only the pupil's pages carry score.
    testcharts::SongSetUp academy(GameInitData::kAcademy);
    Player* pupil =
        academy.AddPlayer(0, MakeSong({MakePage(0, {{60, 4.0f, 5.0f}}, 6.0f, Player::PlayerMicHolder_Player1),
                                       MakePage(1, {{62, 7.0f, 10.0f}}, 11.0f, Player::PlayerMicHolder_Player2)}));
    // The first page's single second earns the whole million. If the other page's three seconds
    // counted too, the rate would be 250000.
    EXPECT_NEAR(pupil->GetScoreKeeper()->ScoreNote(1.0f, 1.0f), 1000000.0f, 1.0f);
}

TEST(PlayerTest, BonusPagesAreFoundAndUnusedSlotsNameNoPage)
{
    testcharts::SongSetUp setUp;
    SongData::Page bonus = MakePage(2, {{62, 7.0f, 8.0f}}, 9.0f);
    bonus.m_bonusPage = true;
    setUp.AddPlayer(1, MakeSong({MakePage(0, {}, 3.5f), MakePage(1, {{60, 4.0f, 5.0f}}, 6.0f), bonus}));
    // The slots of all players lie in one array, so player 1's begin after the
    // kSpecialPagesPerPlayer entries of player 0.
    const int* slots = setUp.m_store.maingame.m_specialPageID + MainGameData::kSpecialPagesPerPlayer;
    EXPECT_EQ(slots[0], 2);
    EXPECT_EQ(slots[1], -1);
}

TEST(PlayerTest, MicrophoneHolderChangesOnlyForAKnownOtherHolder)
{
    testcharts::SongSetUp setUp;
    Player* player = setUp.AddPlayer(0, MakeSong({MakePage(0, {{60, 4.0f, 5.0f}}, 6.0f)}));
    player->SetCurrentMicrophone(Player::PlayerMicHolder_Player2);
    EXPECT_TRUE(player->GetMicHandoverEvent());
    // An unknown holder clears the event but leaves Player2 in place. Naming Player2 again raises
    // no event either, as nothing changes hands.
    player->SetCurrentMicrophone(Player::PlayerMicHolder_NOP);
    EXPECT_FALSE(player->GetMicHandoverEvent());
    EXPECT_EQ(player->GetCurrentMicrophone(), Player::PlayerMicHolder_Player2);
    player->SetCurrentMicrophone(Player::PlayerMicHolder_Player2);
    EXPECT_FALSE(player->GetMicHandoverEvent());
}
