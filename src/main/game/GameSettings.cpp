/*
 * Holds the judgement tuning, reads it from a Lua file and hands it to the running song. The
 * constructor sets complete built-in values, LoadSettings overwrites what the file supplies, and
 * ApplyToPlayers pushes the result into the shared game data and the players. Single numbers are
 * written straight into the members, while the flair table is read into a copy and taken over only
 * as a whole. ApplyToPlayers needs the data store, the current match and the players to be in
 * place already.
 */
#include "main/game/GameSettings.h"

#include <algorithm>
#include <utility>

#include "base/vantoPrintf.h"
#include "main/game/data/DataStore.h"
#include "main/game/logic/Player.h"
#include "main/game/logic/ScoreKeeper.h"
#include "main/io/LoadLua.h"
#include "main/io/LuaWrapper.h"
#include "main/utils/ClampToInt.h"

namespace
{
// The sample disc's values: keep them equal to game/settings/general.lua.
// An academy lesson is worth far less than a song: its top grade comes at 10000.
const float kScoreMaxes[NUM_LEVELS] = {1000000.0f, 1000000.0f, 1000000.0f, 12000.0f};
// Indexed by DifficultyLevels, so the order is easy, medium, hard, academy.
const float kLeniences[NUM_LEVELS] = {2.0f, 1.0f, 0.5f, 1.0f};
// Must stay within MAX_LEVELS (16), as the constructor copies this many entries into the member
// arrays without a check.
const int kFlairLevels = 11;
const float kFlairMultipliers[kFlairLevels] = {1.0f,  1.01f, 1.02f, 1.03f, 1.04f, 1.05f,
                                               1.06f, 1.07f, 1.08f, 1.09f, 1.1f};
const float kFlairPercentage = 8.0f;

// Reads `count` numbers of an array field into out; false when it is missing or of another length.
bool ReadArray(LuaWrapper& lua, const char* key, int count, float* out)
{
    // The length is compared before the push, so a mismatch returns with nothing left on the Lua
    // stack to pop.
    if (lua.GetSizeOfTableField(key) != static_cast<unsigned>(count) || !lua.PushTableField(key))
        return false;
    // Lua arrays count from 1, hence out[0] comes from index 1.
    for (int i = 0; i < count; ++i)
        out[i] = lua.GetNumberIndex(i + 1);
    lua.Pop();
    return true;
}
} // namespace

GameSettings::GameSettings()
    : m_academyThreshold(0.6f), m_hasFlairSettings(true), m_flairLevels(kFlairLevels), m_sparkThreshold(0.75f),
      m_waitForPageEnd(false), m_historyLength(6)
{
    for (int level = 0; level < NUM_LEVELS; ++level)
    {
        m_scoremaxes[level] = kScoreMaxes[level];
        m_leniences[level] = kLeniences[level];
    }
    // Entries past the eleven built-in levels stay at zero.
    std::fill(m_flairMultipliers, m_flairMultipliers + MAX_LEVELS, 0.0f);
    std::fill(m_flairPercentages, m_flairPercentages + MAX_LEVELS, 0.0f);
    for (int level = 0; level < kFlairLevels; ++level)
    {
        m_flairMultipliers[level] = kFlairMultipliers[level];
        m_flairPercentages[level] = kFlairPercentage;
    }
}

bool GameSettings::LoadSettings(const std::string& path)
{
    LuaWrapper lua;
    LoadLua(&lua, path.c_str());
    if (!lua.GlobalExists("settings") || lua.PushGlobalTable("settings"))
    {
        if (lua.GlobalExists("settings"))
            lua.Pop();
        vantoPrintf("Game settings '%s' give no settings table: playing with the built-in values\n", path.c_str());
        return false;
    }

    if (lua.FieldExists("academy_threshold"))
        m_academyThreshold = lua.GetNumberField("academy_threshold");

    if (lua.FieldExists("NormalisedScores") && lua.PushTableField("NormalisedScores"))
    {
        static const char* const kMaxKeys[NUM_LEVELS] = {"easy_max", "medium_max", "hard_max", "academy_max"};
        static const char* const kLenienceKeys[NUM_LEVELS] = {"easy_lenience", "medium_lenience", "hard_lenience",
                                                              "academy_lenience"};
        // Remembers just the first absent key, so a file lacking several still gives a single log
        // line.
        const char* missing = nullptr;
        for (int level = 0; level < NUM_LEVELS; ++level)
        {
            // A missing key would read as 0: a song worth nothing, or a lenience nobody meets.
            for (const auto& field : {std::make_pair(kMaxKeys[level], &m_scoremaxes[level]),
                                      std::make_pair(kLenienceKeys[level], &m_leniences[level])})
            {
                if (lua.FieldExists(field.first))
                    *field.second = lua.GetNumberField(field.first);
                else if (!missing)
                    missing = field.first;
            }
        }
        if (missing)
            vantoPrintf("Game settings '%s' have no NormalisedScores.%s: built-in values where keys are missing\n",
                        path.c_str(), missing);
        lua.Pop();
    }
    else
    {
        vantoPrintf("Game settings '%s' have no NormalisedScores: built-in leniences and maxima\n", path.c_str());
    }

    if (lua.FieldExists("FlairSettings") && lua.PushTableField("FlairSettings"))
    {
        // ReadFlairSettings changes fields as it goes and can stop halfway: with flair_levels 5
        // but four multipliers it has already set the level count and wiped both arrays. Working
        // on a copy keeps such a mixture out of this object. The copy starts from the current
        // values, so the threshold and scores read above survive the assignment back.
        GameSettings read(*this);
        const char* fault = read.ReadFlairSettings(lua);
        // Done before the result is looked at, so the flair table leaves the stack on success and
        // on a fault alike.
        lua.Pop();
        if (fault)
            vantoPrintf("Game settings '%s': FlairSettings.%s is missing or unusable: built-in flair values\n",
                        path.c_str(), fault);
        else
            *this = read;
        // Set after a fault too: the values held before the read then go to the score keepers.
        m_hasFlairSettings = true;
    }
    else
    {
        vantoPrintf("Game settings '%s' have no FlairSettings: flair stays on its first level\n", path.c_str());
        m_hasFlairSettings = false;
    }
    lua.Pop();
    return true;
}

const char* GameSettings::ReadFlairSettings(LuaWrapper& lua)
{
    // These are checked by name because an absent number would read as 0. The two arrays are
    // checked by ReadArray instead, and wait_for_page_end is read without a check.
    for (const char* key : {"flair_levels", "spark_threshold", "history_length"})
        if (!lua.FieldExists(key))
            return key;
    const int levels = ClampToInt(lua.GetNumberField("flair_levels"));
    // The count sizes the reads into both arrays, so 0 or 17 is refused here, before a field has
    // changed.
    if (levels < 1 || levels > MAX_LEVELS)
        return "flair_levels";
    m_flairLevels = levels;
    m_sparkThreshold = lua.GetNumberField("spark_threshold");
    // Clears the old tail: going from 11 levels to 5 would otherwise leave entries 5 to 10 of the
    // previous table behind.
    std::fill(m_flairMultipliers, m_flairMultipliers + MAX_LEVELS, 0.0f);
    std::fill(m_flairPercentages, m_flairPercentages + MAX_LEVELS, 0.0f);
    if (!ReadArray(lua, "flair_multipliers", levels, m_flairMultipliers))
        return "flair_multipliers";
    if (!ReadArray(lua, "percentage_of_song_length_per_flair", levels, m_flairPercentages))
        return "percentage_of_song_length_per_flair";
    m_waitForPageEnd = lua.GetBooleanField("wait_for_page_end");
    const int history = ClampToInt(lua.GetNumberField("history_length"));
    // Out of range is pulled in rather than refused: 0 becomes 1 and 1000 becomes 256. The cast
    // hands std::min a temporary, so the constant needs no definition of its own to bind a
    // reference to.
    m_historyLength = std::max(1, std::min(history, static_cast<int>(kMaxHistoryLength)));
    return nullptr;
}

void GameSettings::ApplyToPlayers() const
{
    MainGameData& game = g_pDataStore->maingame;
    const GameInitData* match = g_pDataStore->matches.GetCurrentMatch();
    game.m_academyThreshold = m_academyThreshold;
    for (unsigned int i = 0; i < game.m_activePlayers; ++i)
    {
        Player* player = game.m_players[i];
        if (!player)
            continue;
        // A lesson takes the fourth table entry whatever difficulty the match holds. In other
        // modes the match's easy, medium and hard (0 to 2) have the same numbers as the table
        // indexes.
        int level = ACADEMY;
        if (match->m_gameMode != GameInitData::kAcademy)
            level = match->m_difficultyLevel[i];
        player->SetLenience(m_leniences[level]);
        // One total serves all players and each pass overwrites it, so the last active player's
        // level decides when the maxima differ.
        game.m_scoreTotal = static_cast<unsigned int>(m_scoremaxes[level]);
        player->SetDifficulty(static_cast<Player::Difficulty>(level));
        // Without a flair table in the file, the score keepers are left as they are.
        if (m_hasFlairSettings)
        {
            ScoreKeeper* keeper = player->GetScoreKeeper();
            keeper->FlairSettings(m_flairLevels, m_sparkThreshold, m_flairMultipliers, m_flairPercentages);
            keeper->SetCollectOnPage(m_waitForPageEnd);
            keeper->HistorySettings(m_historyLength, 2, 0.005f);
        }
    }
}
