/*
 * Fills and empties the player slots that the rest of the game reads from the shared state.
 * ClearPlayers has to run between two songs, because CreatePlayers expects empty slots.
 */
#include "main/game/logic/ManagePlayersMechanic.h"

#include "base/vantoAssert.h"
#include "main/game/data/DataStore.h"
#include "main/game/logic/Player.h"

void ManagePlayersMechanic::CreatePlayers()
{
    MainGameData& game = g_pDataStore->maingame;
    const GameInitData* match = g_pDataStore->matches.GetCurrentMatch();
    VANTO_ASSERT_MSG(match->m_numPlayers <= MAX_PLAYERS,
                     "g_pDataStore->matches.GetCurrentMatch()->m_numPlayers <= MAX_PLAYERS");
    // A two-singer duet on one microphone still gets two Player objects, but only one counts as
    // active.
    game.m_activePlayers = game.m_duetMode == DuetMode_SingleMicrophone ? 1 : match->m_numPlayers;
    for (unsigned int i = 0; i < match->m_numPlayers && i < MAX_PLAYERS; ++i)
    {
        VANTO_ASSERT_MSG(game.m_players[i] == nullptr, "g_pDataStore->maingame.m_players[i] == NULL");
        // Where the assertion does not stop the program, a leftover player is deleted instead of
        // leaked.
        delete game.m_players[i];
        game.m_players[i] = new Player(i);
    }
}

void ManagePlayersMechanic::ClearPlayers()
{
    MainGameData& game = g_pDataStore->maingame;
    for (unsigned int i = 0; i < MAX_PLAYERS; ++i)
    {
        delete game.m_players[i];
        // The null lets ClearPlayers run twice and satisfies the assertion in CreatePlayers.
        game.m_players[i] = nullptr;
    }
    game.m_activePlayers = 0;
}

Player* ManagePlayersMechanic::GetPlayer(unsigned int index)
{
    VANTO_ASSERT_MSG(index < MAX_PLAYERS, "index < MAX_PLAYERS");
    return index < MAX_PLAYERS ? g_pDataStore->maingame.m_players[index] : nullptr;
}
