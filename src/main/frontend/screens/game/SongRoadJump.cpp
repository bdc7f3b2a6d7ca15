/*
 * Fills in an empty current match so that a song screen can be opened directly, choosing the song,
 * the mode and the number of singers. Nothing is changed when the screen is not one of the three,
 * no content pack is loaded, a song is already set or no song fits.
 */
#include "main/frontend/screens/game/SongRoadJump.h"

#include "main/data/ContentPack.h"
#include "main/frontend/Frontend.h"
#include "main/frontend/screens/game/IdentScreen.h"
#include "main/game/data/DataStore.h"
#include "main/savegame/SaveGameManager.h"

namespace Frontend
{
void PrepareSongRoadJump(const std::string& screen)
{
    const bool duet = screen == "PartSelect";
    if ((!duet && screen != "ModeIdentScreen" && screen != "SongSummary") || g_contentPack == nullptr)
        return;
    MultiMatchData& matches = g_pDataStore->matches;
    GameInitData& match = *matches.GetCurrentMatch();
    if (!match.m_songId.empty())
        return;
    const Data::Song* song = nullptr;
    for (const Data::Song* candidate : g_contentPack->m_songs)
    {
        // A duet needs both m_data[1] and m_data[2], so songs lacking either are passed over;
        // otherwise the first song in the list is taken.
        if (!duet || (candidate->m_data[1] && candidate->m_data[2]))
        {
            song = candidate;
            break;
        }
    }
    if (song == nullptr)
        return;
    // The jump skips the save-data screen: the song sings with default settings.
    if (SaveGameManager::m_pInstance == nullptr)
        SaveGameManager::Create(g_contentPack);
    matches.m_numMatches = 1;
    matches.m_numPlayers = duet ? 2 : 1;
    match.m_songId = song->m_id;
    match.m_gameMode = duet ? GameInitData::kDuet : GameInitData::kSingle;
    match.m_numPlayers = matches.m_numPlayers;
    match.m_playerNumber[0] = 0;
    match.m_playerNumber[1] = 1;
    if (auto* ident = dynamic_cast<IdentScreen*>(g_FE->m_screens.FindScreen("ModeIdentScreen")))
        ident->m_nextScreen = duet ? "PartSelect" : "SongSummary";
}
}
