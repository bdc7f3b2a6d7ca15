/*
 * Stages a made-up solo result so that the high-score screen has something to post on entry. It
 * reads the song's current best from the save table, then fills in the shared match data and the
 * screen's queue; every check comes before those writes, so an early return leaves both untouched.
 */
#include "main/frontend/screens/menus/personal/HighScoresJump.h"

#include "main/data/ContentPack.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/screens/menus/SongSelect/SongScreenTexts.h"
#include "main/frontend/screens/menus/personal/HighScoreSongs.h"
#include "main/frontend/screens/menus/personal/HighScoreTableScreen.h"
#include "main/game/data/DataStore.h"
#include "main/savegame/HighScoreTable.h"
#include "main/savegame/SaveGameManager.h"

namespace Frontend
{
namespace
{
// Enough to top any table row.
const int kJumpScoreLead = 12340;
}

void PrepareHighScoresJump(HighScoreTableScreen& screen)
{
    if (g_contentPack == nullptr)
        return;
    // The jump skips the save-data screen: the table is the default one.
    if (SaveGameManager::m_pInstance == nullptr)
        SaveGameManager::Create(g_contentPack);
    const std::string song = highscores::FirstSongId(*g_contentPack);
    const int index = highscores::TableIndexOf(song);
    auto* table = dynamic_cast<HighScoreTable*>(
        SaveGameManager::GetInstance()->GetProperty(SaveGameManager::kPlayersHighScoreTable));
    // The cast gives null for a missing or differently typed property, and a negative index would
    // turn into a huge unsigned one in GetScore.
    if (table == nullptr || index < 0)
        return;
    // Row 0 holds the score to beat: with 50000 there, 62340 is queued. Starting from 0 keeps the
    // sum defined if GetScore writes nothing.
    int best = 0;
    table->GetScore(HIGH_SCORE_MODE_SOLO, static_cast<unsigned int>(index), 0, best);

    MultiMatchData& matches = g_pDataStore->matches;
    matches.m_numPlayers = 1;
    matches.GetCurrentMatch()->m_gameMode = GameInitData::kSingle;
    screen.m_selectedSongMode = HighScoreTableScreen::HIGH_SCORE_MODE_SOLO;
    // The song is selected before the score is queued, since a queued score belongs to the
    // selected song's table.
    screen.SetSelectedSong(song);
    screen.PostPlayerHighScore(0, best + kJumpScoreLead, songscreens::ProfileName(songscreens::ProfileOfSlot(0)), 1);
    screen.m_nextScreen = "TitleScreen";
}
}
