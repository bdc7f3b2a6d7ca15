/*
 * Checks how a page's hit percentage turns into bonus points, streaks and medals, and where the
 * tier and medal settings come from. Most tests reach the keeper through a player's score keeper,
 * end pages with CheckEndOfPage, and read the outcome from the shared store, the score and the
 * statistics. A keeper takes its settings from the disc in place when it is constructed, so a
 * ScratchDisc has to exist, with its files written, before the keeper meant to read it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "main/game/logic/BonusKeeper.h"
#include "main/game/logic/ScoreKeeper.h"
#include "support/host/ScratchDisc.h"
#include "support/host/TestEdition.h"
#include "support/main/TestFx.h"
#include "support/tools/TestCharts.h"

using testcharts::MakePage;
using testcharts::MakeSong;

namespace
{

// Builds a song with one note of pitch 60 on each page, two seconds apart: page 0 has its note at
// 4.0-5.0 s and closes at 5.5, page 1 at 6.0-7.0 s and closes at 7.5.
SongData::Song* PagesSong(int pages)
{
    SongData::Song* song = MakeSong({});
    for (int i = 0; i < pages; ++i)
    {
        song->m_pages.push_back(MakePage(i, {{60, 4.0f + 2 * i, 5.0f + 2 * i}}, 5.5f + 2 * i));
        // MakeSong was given no pages, so the note range of each page added here is worked out by
        // hand.
        song->m_pages.back().CalculateNoteRange();
    }
    return song;
}

TEST(BonusKeeperTest, PagesAreRatedByTheirHitPercentage)
{
    // The order of the rows matters, because the streak carries over from one to the next. Two
    // great pages bring it to 1 and 2; the third in a row is awesome instead and sets it back to
    // 0, so the 96 that follows is merely great again. A high percentage alone does not give
    // awesome.
    struct Case
    {
        float percentage;
        int awarded; // tier index, -1 for none
        int streakAfter;
    } cases[] = {
        {95.1f, BonusKeeper::kGreat, 1},
        {95.1f, BonusKeeper::kGreat, 2},
        {99.0f, BonusKeeper::kAwesome, 0},
        {96.0f, BonusKeeper::kGreat, 1},
        {95.0f, BonusKeeper::kGood, 0}, // exactly 95 is only good
        {70.5f, BonusKeeper::kGood, 0},
        {70.0f, BonusKeeper::kNice, 0},
        {45.0f, -1, 0},
        {0.0f, -1, 0},
    };
    testcharts::SongSetUp setUp;
    Player* player = setUp.AddPlayer(0, PagesSong(10));
    BonusKeeper& bonuses = player->GetScoreKeeper()->GetBonusKeeper();
    MainGameData& game = setUp.m_store.maingame;
    // Points by tier index: nice, good, great, awesome.
    const int points[] = {250, 500, 750, 1000};
    unsigned int expectedScore = 0;
    for (const Case& c : cases)
    {
        // The flags are reset here so that each row sees just the award its own page sets.
        for (bool& awarded : game.m_bonusAwarded[0])
            awarded = false;
        // No page of this song is a bonus page, so medal points cannot get into the score, and the
        // same page number serves for each row.
        bonuses.CheckEndOfPage(3, c.percentage, 0.0f);
        for (int tier = 0; tier < BonusKeeper::kNumTiers; ++tier)
            EXPECT_EQ(game.m_bonusAwarded[0][tier], tier == c.awarded) << c.percentage << " tier " << tier;
        EXPECT_EQ(game.m_currGreatBonusStreak[0], c.streakAfter) << c.percentage;
        EXPECT_EQ(game.m_didntGetBonus, c.awarded < 0) << c.percentage;
        expectedScore += c.awarded >= 0 ? points[c.awarded] : 0;
    }
    // The rows add up to 3 * 750 + 1000 + 2 * 500 + 250 = 4500.
    EXPECT_EQ(player->GetScoreKeeper()->GetScore(), expectedScore);
    const PlayerStatsData& stats = setUp.m_store.songStats.m_playerStats[0];
    EXPECT_EQ(stats.m_numAwesomeBonusesRecieved, 1);
    EXPECT_EQ(stats.m_numGreatBonusesRecieved, 3);
    EXPECT_EQ(stats.m_numGoodBonusesRecieved, 2);
    // The nice tier is counted under this name.
    EXPECT_EQ(stats.m_numOkBonusesRecieved, 1);
}

TEST(BonusKeeperTest, AGoodPageAfterTwoGreatOnesRecordsTheStreak)
{
    testcharts::SongSetUp setUp;
    Player* player = setUp.AddPlayer(0, PagesSong(5));
    BonusKeeper& bonuses = player->GetScoreKeeper()->GetBonusKeeper();
    bonuses.CheckEndOfPage(0, 100.0f, 0.0f);
    bonuses.CheckEndOfPage(1, 100.0f, 0.0f);
    // 80 is good but not great, so it ends the run: the two greats are kept for the bonus event
    // while the running streak drops to 0.
    bonuses.CheckEndOfPage(2, 80.0f, 0.0f);
    EXPECT_EQ(setUp.m_store.maingame.m_greatsGotOnBonusEvent[0], 2);
    EXPECT_EQ(setUp.m_store.maingame.m_currGreatBonusStreak[0], 0);
}

TEST(BonusKeeperTest, BonusPagesWinMedalsAboveTheirThresholds)
{
    testcharts::SongSetUp setUp;
    SongData::Song* song = PagesSong(6);
    // Three bonus pages with ordinary ones between them, so a bonus page's index (0, 1, 2) differs
    // from its page number (1, 2, 4).
    for (int page : {1, 2, 4})
        song->m_pages[page].m_bonusPage = true;
    Player* player = setUp.AddPlayer(0, song);
    BonusKeeper& bonuses = player->GetScoreKeeper()->GetBonusKeeper();
    TestFx fx;
    TrilFXAnimeshScene* medals[3];
    // The names come out as animesh/HUD/bpbronzeget1.ams and so on. The scenes are added before
    // any page ends, so that a medal won has one to play.
    for (int i = 0; i < 3; ++i)
        medals[i] = fx.AddScene(std::string("animesh/HUD/bp") +
                                (i == 0   ? "bronze"
                                 : i == 1 ? "silver"
                                          : "gold") +
                                "get1.ams");

    bonuses.CheckEndOfPage(0, 100.0f, 0.0f); // not a bonus page
    bonuses.CheckEndOfPage(1, 50.0f, 0.0f);  // exactly the bronze threshold: not collected
    EXPECT_FALSE(bonuses.IsSpecialBonusCollected(0));
    bonuses.CheckEndOfPage(2, 71.0f, 0.0f); // above bronze's 50
    // The tier to beat follows the bonus page last collected: after the second page, the third tier's 90.
    bonuses.CheckEndOfPage(4, 90.0f, 0.0f);
    EXPECT_FALSE(bonuses.IsSpecialBonusCollected(2));
    bonuses.CheckEndOfPage(4, 91.0f, 0.0f);
    // The index counts bonus pages, not medals won: 0 is page 1, which was missed, 1 is page 2 and
    // 2 is page 4.
    EXPECT_FALSE(bonuses.IsSpecialBonusCollected(0));
    EXPECT_TRUE(bonuses.IsSpecialBonusCollected(1));
    EXPECT_TRUE(bonuses.IsSpecialBonusCollected(2));
    EXPECT_EQ(player->GetScoreKeeper()->CountBonusesCollected(), 2);
    // The medal shown goes by how many were collected: the first success gives bronze although it
    // came on the second bonus page, and the next gives silver, so gold stays still.
    EXPECT_TRUE(fx.fx.IsAnimeshPlaying(medals[0]));
    EXPECT_TRUE(fx.fx.IsAnimeshPlaying(medals[1]));
    EXPECT_FALSE(fx.fx.IsAnimeshPlaying(medals[2]));
    // Page bonuses (great, nice, good, good, good) and the bronze and silver medals' points.
    EXPECT_EQ(player->GetScoreKeeper()->GetScore(), 750u + 250u + 3 * 500u + 5000u + 10000u);
}

TEST(BonusKeeperTest, NothingIsAwardedWhileTheBonusDockIsHidden)
{
    testcharts::SongSetUp setUp;
    SongData::Song* song = PagesSong(3);
    song->m_pages[1].m_bonusPage = true;
    Player* player = setUp.AddPlayer(0, song);
    // A full bonus page would otherwise earn both the great bonus and a medal; with the dock
    // hidden neither is given.
    setUp.m_store.maingame.m_renderBonusDock = false;
    player->GetScoreKeeper()->GetBonusKeeper().CheckEndOfPage(1, 100.0f, 0.0f);
    EXPECT_EQ(player->GetScoreKeeper()->GetScore(), 0u);
    EXPECT_FALSE(player->GetScoreKeeper()->IsSpecialBonusCollected(0));
}

TEST(BonusKeeperTest, BuiltInTiersEqualTheSampleDiscFilesAndOnlyTheMedalsNeedTheirFile)
{
    testcharts::SongSetUp setUp;
    // This keeper has to be built before the empty ScratchDisc takes over from the sample disc;
    // the one after it finds no files and falls back on the built-in values.
    const BonusKeeper fromDisc;
    ScratchDisc empty;
    const BonusKeeper builtIn;
    for (int tier = 0; tier < BonusKeeper::kNumTiers; ++tier)
    {
        const auto t = static_cast<BonusKeeper::Tier>(tier);
        EXPECT_EQ(builtIn.GetBonusData(t).m_bonusValue, fromDisc.GetBonusData(t).m_bonusValue) << tier;
        EXPECT_EQ(builtIn.GetBonusData(t).m_points, fromDisc.GetBonusData(t).m_points) << tier;
    }
    EXPECT_EQ(builtIn.GetTotalBonusScore(), fromDisc.GetTotalBonusScore());
    // The medals are the file's alone; their values are built in for a file that gives only their number.
    EXPECT_EQ(builtIn.GetNumSpecialBonuses(), 0);
    ASSERT_EQ(fromDisc.GetNumSpecialBonuses(), 3);
    for (int i = 0; i < fromDisc.GetNumSpecialBonuses(); ++i)
    {
        EXPECT_EQ(builtIn.GetSpecialBonusData(i).m_bonusValue, fromDisc.GetSpecialBonusData(i).m_bonusValue);
        EXPECT_EQ(builtIn.GetSpecialBonusData(i).m_points, fromDisc.GetSpecialBonusData(i).m_points);
    }
}

TEST(BonusKeeperTest, CountsBeyondRangeStopAtTheirLimitsWithALogLine)
{
    testcharts::SongSetUp setUp;
    ScratchDisc disc;
    // 1e300 is far beyond an int, so the total has to be limited before it is converted.
    disc.Write("game/settings/bonuses.lua", "bonusScore = { totalBonusScore = 1e300 }");
    disc.Write(
        "game/settings/specialBonuses.lua",
        "specialBonuses = { numSpecialBonuses = 1e300 }\nspecialBonusValues = { 5, 6, 7, 8, 9, 10, 11, 12, 13 }");
    // The capture surrounds the constructor because that is where the settings are read and the
    // limit is logged.
    testing::internal::CaptureStdout();
    const BonusKeeper keeper;
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(keeper.GetTotalBonusScore(), INT_MAX);
    ASSERT_EQ(keeper.GetNumSpecialBonuses(), BonusKeeper::MAX_SPECIAL_PAGES - 1);
    // Nine medals have the indices 0 to 8, so the last one takes the ninth value of the list, 13.
    EXPECT_EQ(keeper.GetSpecialBonusData(8).m_bonusValue, 13.0f);
    EXPECT_NE(log.find("only 9 are used"), std::string::npos) << log;
}

TEST(BonusKeeperTest, TheLaterCodeStateSharesTheBonusTotalOverThePages)
{
    // The edition is set before the player exists, because the shares are already worked out when
    // the test first asks for them, with no page ended.
    ScopedEdition ntsc(kNtscEdition);
    testcharts::SongSetUp setUp;
    // 550000 over 10 pages, 3 awesome streaks fitting: great = 55000, good half, nice a fifth,
    // awesome 2.5 times.
    Player* player = setUp.AddPlayer(0, PagesSong(10));
    const BonusKeeper& bonuses = player->GetScoreKeeper()->GetBonusKeeper();
    EXPECT_EQ(bonuses.GetBonusData(BonusKeeper::kGreat).m_points, 55000);
    EXPECT_EQ(bonuses.GetBonusData(BonusKeeper::kGood).m_points, 27500);
    EXPECT_EQ(bonuses.GetBonusData(BonusKeeper::kNice).m_points, 11000);
    EXPECT_EQ(bonuses.GetBonusData(BonusKeeper::kAwesome).m_points, 137500);

    // Fewer pages than an awesome streak: no awesome points.
    testcharts::SongSetUp shortSong;
    Player* shortPlayer = shortSong.AddPlayer(0, PagesSong(2));
    // Two pages hold no streak of three, so awesome is worth nothing, while great still gets its
    // share by page: 550000 / 2 = 275000.
    EXPECT_EQ(shortPlayer->GetScoreKeeper()->GetBonusKeeper().GetBonusData(BonusKeeper::kAwesome).m_points, 0);
    EXPECT_EQ(shortPlayer->GetScoreKeeper()->GetBonusKeeper().GetBonusData(BonusKeeper::kGreat).m_points, 275000);
}

} // namespace
