/*
 * Turns the hit percentage of each finished page into bonus points, and pages on the player's
 * special list into medals. The constructor lays down built-in values and lets two Lua files
 * override them; Init then sets the player and score keeper and works out what each tier pays.
 * After that CheckEndOfPage drives everything: it picks a tier, keeps the streak of greats, which
 * lives in the shared data store, and runs the medal check. Init has to come first, because awards
 * go through the score keeper pointer it sets.
 */
#include "main/game/logic/BonusKeeper.h"

#include <algorithm>
#include <cstdio>

#include "base/Edition.h"
#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "main/TrilFX/TrilFXManager.h"
#include "main/game/data/DataStore.h"
#include "main/game/data/SongData.h"
#include "main/game/logic/ScoreKeeper.h"
#include "main/io/LoadLua.h"
#include "main/io/LuaWrapper.h"
#include "main/utils/ClampToInt.h"

namespace
{
// The page tiers' fixed points outside the later code state, and the academy's.
const int kFixedPoints[BonusKeeper::kNumTiers] = {250, 500, 750, 1000};
const int kAcademyPoints[BonusKeeper::kNumTiers] = {2500, 5000, 10000, 15000};
const int kLaterAcademyPoints[BonusKeeper::kNumTiers] = {1000, 1500, 2500, 3500};

// The sample disc's bonus files, which the built-in values equal; only the number of medal tiers comes from the
// file alone (none without it).
const int kTotalBonusScore = 550000;
const int kSpecialTiers = 3;
const float kSpecialValues[kSpecialTiers] = {50.0f, 70.0f, 90.0f};
const int kSpecialPoints[kSpecialTiers] = {5000, 10000, 20000};

const char* const kMedalScenes[3] = {"animesh/HUD/bpbronzeget%d.ams", "animesh/HUD/bpsilverget%d.ams",
                                     "animesh/HUD/bpgoldget%d.ams"};

// On true the table stays on the Lua stack and the caller must Pop it once. PushGlobalTable
// returns true when it fails, hence the Pop in that branch.
bool PushTable(LuaWrapper& lua, const char* name)
{
    if (!lua.GlobalExists(name))
        return false;
    if (lua.PushGlobalTable(name))
    {
        lua.Pop();
        return false;
    }
    return true;
}
} // namespace

BonusKeeper::BonusKeeper()
    : m_pScoreKeeper(nullptr), m_playerNum(0), m_numPages(0), m_totalBonusScore(kTotalBonusScore),
      m_numSpecialBonuses(0), m_collectedSpecialPages(), m_nextSpecialPage(0),
      m_specialPagesAwarded(0), m_bonusData{{0.2f, 0, 45.0f}, {0.5f, 0, 70.0f}, {1.0f, 0, 95.0f}, {2.5f, 0, 3.0f}},
      m_specialBonusData(), m_predictionBonusEarned(false)
{
    for (int i = 0; i < kSpecialTiers; ++i)
        m_specialBonusData[i] = {1.0f, kSpecialPoints[i], kSpecialValues[i]};
    LoadSettings("game/settings/bonuses.lua", "game/settings/specialBonuses.lua");
}

// A missing table or named field leaves the value already held. Each file gets its own LuaWrapper,
// and the inner block ends the first before the second begins, so globals from one cannot answer
// for the other.
void BonusKeeper::LoadSettings(const char* bonusesPath, const char* specialBonusesPath)
{
    {
        LuaWrapper lua;
        LoadLua(&lua, bonusesPath);
        if (PushTable(lua, "bonusScore"))
        {
            if (lua.FieldExists("totalBonusScore"))
                m_totalBonusScore = ClampToInt(lua.GetNumberField("totalBonusScore"));
            lua.Pop();
        }
        static const char* const kTierTables[kNumTiers] = {"niceBonus", "goodBonus", "greatBonus", "awesomeBonus"};
        for (int tier = 0; tier < kNumTiers; ++tier)
        {
            if (!PushTable(lua, kTierTables[tier]))
                continue;
            if (lua.FieldExists("value"))
                m_bonusData[tier].m_bonusValue = lua.GetNumberField("value");
            if (lua.FieldExists("pointsRatio"))
                m_bonusData[tier].m_points = ClampToInt(lua.GetNumberField("pointsRatio"));
            lua.Pop();
        }
    }

    LuaWrapper lua;
    LoadLua(&lua, specialBonusesPath);
    if (PushTable(lua, "specialBonuses"))
    {
        if (lua.FieldExists("numSpecialBonuses"))
        {
            const int count = ClampToInt(lua.GetNumberField("numSpecialBonuses"));
            if (count >= MAX_SPECIAL_PAGES)
                vantoPrintf("specialBonuses.lua: %d special bonuses, only %d are used\n", count, MAX_SPECIAL_PAGES - 1);
            // Keeps the loops below inside the ten-entry array: a file asking for 12 gets 9, a
            // negative count gets 0.
            m_numSpecialBonuses = std::max(0, std::min(count, MAX_SPECIAL_PAGES - 1));
        }
        lua.Pop();
    }
    if (PushTable(lua, "specialBonusValues"))
    {
        for (int i = 0; i < m_numSpecialBonuses; ++i)
        {
            m_specialBonusData[i].m_bonusValue = lua.GetNumberIndex(i + 1);
            m_specialBonusData[i].m_pointsRatio = 1.0f;
        }
        lua.Pop();
    }
    if (PushTable(lua, "specialBonusScore"))
    {
        for (int i = 0; i < m_numSpecialBonuses; ++i)
            m_specialBonusData[i].m_points = ClampToInt(lua.GetNumberIndex(i + 1));
        lua.Pop();
    }
}

void BonusKeeper::Init(int playerNum, SongData::Song* song, ScoreKeeper* owner)
{
    m_playerNum = playerNum;
    m_pScoreKeeper = owner;
    m_numPages = song ? static_cast<int>(song->m_pages.size()) : 0;
    // Needs the page count set just above, and reads the current match, which must exist by now. A
    // null song counts as zero pages.
    SetTierPoints();
    m_predictionBonusEarned = false;
    std::fill(m_collectedSpecialPages, m_collectedSpecialPages + MAX_SPECIAL_PAGES, false);
    m_specialPagesAwarded = 0;
}

void BonusKeeper::SetTierPoints()
{
    const bool academy = g_pDataStore->matches.GetCurrentMatch()->m_gameMode == GameInitData::kAcademy;
    // The page budget applies only in the later code state outside academy; otherwise the points
    // come from a table and the page count plays no part.
    if (!CurrentEdition().laterCodeState || academy)
    {
        const int* points = !academy                          ? kFixedPoints
                            : CurrentEdition().laterCodeState ? kLaterAcademyPoints
                                                              : kAcademyPoints;
        for (int tier = 0; tier < kNumTiers; ++tier)
            m_bonusData[tier].m_points = points[tier];
        return;
    }
    // Share the bonus budget over the chart's pages, the awesome tier counting by its streaks.
    const float total = static_cast<float>(m_totalBonusScore);
    const int pages = m_numPages;
    const int streak = static_cast<int>(m_bonusData[kAwesome].m_bonusValue);
    // The most awesome bonuses the song can hold: 64 pages with a streak of 3 give 21. A streak
    // length below 1 gives none instead of dividing by zero.
    const int awesomes = streak > 0 ? pages / streak : 0;
    // With a streak length of 1 the awesomes equal the pages, and the division by n - awesomes
    // below would be by zero; a song without pages is caught here too.
    if (pages <= 0 || pages - awesomes <= 0)
    {
        for (BonusData& tier : m_bonusData)
            tier.m_points = 0;
        return;
    }
    const float n = static_cast<float>(pages);
    // The n - awesomes factor cancels, so a great pays total / pages. For 550000 over 64 pages
    // that is 8593.75, stored as 8593; a good at ratio 0.5 gets 4296 and a nice at 0.2 gets 1718.
    const float great = (total * ((n - awesomes) / n)) / (n - awesomes);
    m_bonusData[kGreat].m_points = static_cast<int>(great);
    m_bonusData[kGood].m_points = static_cast<int>(m_bonusData[kGood].m_pointsRatio * great);
    m_bonusData[kNice].m_points = static_cast<int>(m_bonusData[kNice].m_pointsRatio * great);
    m_bonusData[kAwesome].m_points =
        awesomes > 0 ? static_cast<int>((total * (awesomes * m_bonusData[kAwesome].m_pointsRatio) / n) / awesomes) : 0;
}

void BonusKeeper::AwardPageBonus(Tier tier)
{
    MainGameData& game = g_pDataStore->maingame;
    game.m_bonusAwarded[m_playerNum][tier] = true;
    game.m_bonusScore[m_playerNum][tier] = m_bonusData[tier].m_points;
    m_pScoreKeeper->AddBonus(static_cast<float>(m_bonusData[tier].m_points), false);
}

void BonusKeeper::CheckEndOfPage(int page, float percentage, float)
{
    MainGameData& game = g_pDataStore->maingame;
    // With the dock off the page counts for nothing here: no points, no change to the streak, no
    // medal check.
    if (!game.m_renderBonusDock)
        return;
    PlayerStatsData& stats = g_pDataStore->songStats.m_playerStats[m_playerNum];
    int& streak = game.m_currGreatBonusStreak[m_playerNum];
    game.m_didntGetBonus = false;
    // Comparisons are strict and run from the highest limit down: with the built-in values a page
    // at exactly 95 is a good, not a great.
    if (percentage > m_bonusData[kGreat].m_bonusValue)
    {
        ++streak;
        // With the built-in length of 3, two greats in a row pay as greats and the third pays the
        // awesome instead, then counting restarts.
        if (streak == static_cast<int>(m_bonusData[kAwesome].m_bonusValue))
        {
            ++stats.m_numAwesomeBonusesRecieved;
            AwardPageBonus(kAwesome);
            stats.m_accuracyBonusRecieved = true;
            streak = 0;
        }
        else
        {
            AwardPageBonus(kGreat);
            ++stats.m_numGreatBonusesRecieved;
            game.m_greatsGotOnBonusEvent[m_playerNum] = streak - 1;
        }
    }
    else if (percentage > m_bonusData[kGood].m_bonusValue)
    {
        AwardPageBonus(kGood);
        ++stats.m_numGoodBonusesRecieved;
        // Saved before the reset, so it holds the length of the run this page ended.
        game.m_greatsGotOnBonusEvent[m_playerNum] = streak;
        streak = 0;
    }
    else if (percentage > m_bonusData[kNice].m_bonusValue)
    {
        AwardPageBonus(kNice);
        ++stats.m_numOkBonusesRecieved;
        game.m_greatsGotOnBonusEvent[m_playerNum] = streak;
        streak = 0;
    }
    else
    {
        game.m_didntGetBonus = true;
        streak = 0;
    }
    CheckSpecialPage(page, percentage);
}

void BonusKeeper::CheckSpecialPage(int page, float percentage)
{
    const int* specialPages =
        g_pDataStore->maingame.m_specialPageID + m_playerNum * MainGameData::kSpecialPagesPerPlayer;
    for (int i = 0; i < m_numSpecialBonuses; ++i)
    {
        if (specialPages[i] != page || m_nextSpecialPage >= MAX_SPECIAL_PAGES ||
            percentage <= m_specialBonusData[m_nextSpecialPage].m_bonusValue)
            continue;
        m_collectedSpecialPages[i] = true;
        ++g_pDataStore->songStats.m_playerStats[m_playerNum].m_pageBonusCollected;
        m_nextSpecialPage = i + 1;
        // Medals follow the order of earning, not the slot in the list: the first page collected
        // gives bronze wherever it stands.
        const int medal = m_specialPagesAwarded++;
        if (medal >= 3)
            continue; // a fourth medal has neither points nor a scene
        const int plate = std::max(1, std::min(m_playerNum + 1, 2));
        char scene[64];
        std::snprintf(scene, sizeof(scene), kMedalScenes[medal], plate);
        m_pScoreKeeper->AddBonus(static_cast<float>(m_specialBonusData[medal].m_points), false);
        const GameInitData::GameMode mode = g_pDataStore->matches.GetCurrentMatch()->m_gameMode;
        TrilFXManager* fx = TRIL_TrilFXManager();
        // The points are already added, so in the two OnYourOwn modes, or without an effects
        // manager, only the animation is dropped.
        if (fx && mode != GameInitData::kVersus_OnYourOwn && mode != GameInitData::kSingle_OnYourOwn)
            fx->PlayAnimesh(scene, ANIMESH_MODE_PLAYANDEND);
    }
}

bool BonusKeeper::IsSpecialBonusCollected(int i) const
{
    VANTO_ASSERT_MSG(i < MAX_SPECIAL_PAGES, "false");
    return i >= 0 && i < MAX_SPECIAL_PAGES && m_collectedSpecialPages[i];
}
