// The score summary's hand-over to the high-score table: which scores place, and where the table leads afterwards.
#include "main/frontend/screens/game/ScoreSummaryScreen.h"

#include "base/Edition.h"
#include "base/vantoPrintf.h"
#include "main/data/ContentPack.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/screens/menus/personal/HighScoreTableScreen.h"
#include "main/game/data/DataStore.h"
#include "main/savegame/HighScoreTable.h"
#include "main/savegame/SaveGameManager.h"

namespace Frontend
{
namespace
{
using namespace scoresummary;

// The cast yields null when the screen registered under that name has another type, so callers
// test the result before touching it.
HighScoreTableScreen* FindHighScoreScreen()
{
    return dynamic_cast<HighScoreTableScreen*>(g_FE->m_screens.FindScreen("HighScores"));
}

HighScoreTable* StoredTable()
{
    SaveGameManager* saves = SaveGameManager::m_pInstance;
    return saves ? dynamic_cast<HighScoreTable*>(saves->GetProperty(SaveGameManager::kPlayersHighScoreTable)) : nullptr;
}

// Searches the mappings in order and takes the first match. On failure leaderboardId is left as it
// was, so it still holds whatever the caller put there.
bool FindLeaderboard(const std::string& songId, std::string& leaderboardId)
{
    if (g_contentPack == nullptr)
        return false;
    for (const auto& mapping : g_contentPack->m_leaderboardData.m_mappings)
    {
        if (mapping.first == songId)
        {
            leaderboardId = mapping.second;
            return true;
        }
    }
    return false;
}
}

// Fills stored, best place first, and leaves it untouched when there is no table. The loop runs to
// kNumPlaces but the array has kNumStars entries, so the two counts must agree.
bool ScoreSummaryScreen::ReadStoredScores(HighScoreMode mode, unsigned int song, int stored[kNumStars]) const
{
    HighScoreTable* table = StoredTable();
    if (table == nullptr)
        return false;
    for (unsigned int place = 0; place < HighScoreTable::kNumPlaces; ++place)
        table->GetScore(mode, song, place, stored[place]);
    return true;
}

int ScoreSummaryScreen::HighScoreSong(std::string& tableId) const
{
    const std::string songId = g_pDataStore->out.m_score[0].GetSongId();
    tableId = songId;
    // In the later code state the song id already is the table id and the lookup is skipped.
    // Otherwise the lookup replaces it with the mapped leaderboard id.
    if (!CurrentEdition().laterCodeState && !FindLeaderboard(songId, tableId))
    {
        vantoPrintf("ScoreSummary: song \"%s\" has no high-score table\n", songId.c_str());
        return -1;
    }
    const int song = HighScoreSongNumber(tableId, HighScoreTable::kMaxNumSongs);
    if (song < 0)
        vantoPrintf("ScoreSummary: high-score table \"%s\" of song \"%s\" is out of range\n", tableId.c_str(),
                    songId.c_str());
    return song;
}

// Each early return leaves m_nextScreen alone, so the summary then leads on as if there were no
// table.
void ScoreSummaryScreen::CheckHighScore()
{
    HighScoreMode table = HIGH_SCORE_MODE_SOLO;
    if (!HighScoreTableOf(Mode(), table))
        return;
    HighScoreTableScreen* highScores = FindHighScoreScreen();
    if (highScores == nullptr)
    {
        vantoPrintf("ScoreSummary: no high-score screen, the scores are not posted\n");
        return;
    }
    std::string tableId;
    const int song = HighScoreSong(tableId);
    int stored[kNumStars] = {};
    if (song < 0 || !ReadStoredScores(table, static_cast<unsigned int>(song), stored))
        return;
    // The cast relies on both enums numbering the solo and duet tables alike. The table is
    // selected even if no score turns out to place.
    highScores->m_selectedSongMode = static_cast<HighScoreTableScreen::HighScoreMode>(table);
    highScores->SetSelectedSong(tableId);

    // Stays false for the duet table, where both singers share one entry and singer 2's difficulty
    // is not posted.
    const bool twoSingers = table == HIGH_SCORE_MODE_SOLO && Match().m_numPlayers > 1;
    Singer singer1{GetPlayerScore(0), GetPlayerName(0), Match().m_difficultyLevel[0]};
    Singer singer2{GetPlayerScore(1), GetPlayerName(1), twoSingers ? GetPlayerDifficulty(1) : 0};
    const HighScorePosting posting = ComputeHighScorePosting(table, twoSingers, singer1, singer2, stored);
    for (const HighScorePost& post : posting.posts)
        highScores->PostPlayerHighScore(post.slot, post.score, post.name, post.difficulty);
    PlayerStatsData* stats = g_pDataStore->songStats.m_playerStats;
    for (int i = 0; i < 2; ++i)
    {
        // A zero means no place was predicted for this singer, so the earlier value is kept. An
        // unplaced singer 1 does store 6.
        if (posting.place[i] != 0)
            stats[i].m_highScoreTablePos = posting.place[i];
    }
    if (posting.posts.empty())
        return;
    // m_nextScreen is about to be overwritten with the table's own name, so the real target is
    // kept here. If the check runs again after an encore, the table gets that kept target instead
    // of being sent back to itself.
    if (m_nextScreenAfterHighScores.empty())
    {
        m_nextScreenAfterHighScores = m_nextScreen;
        highScores->m_nextScreen = m_nextScreen;
    }
    else
        highScores->m_nextScreen = m_nextScreenAfterHighScores;
    m_nextScreen = "HighScores";
}

void ScoreSummaryScreen::SetHighScoresNextScreen(const std::string& screen)
{
    if (HighScoreTableScreen* highScores = FindHighScoreScreen())
        highScores->m_nextScreen = screen;
}
}
