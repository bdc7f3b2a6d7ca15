#include "main/game/logic/ManagePlayersMechanic.h"

#include "main/game/data/DataStore.h"
#include "main/game/logic/Player.h"

void ManagePlayersMechanic::ClearPlayers()
{
    MainGameData& game = g_pDataStore->maingame;
    for (unsigned int i = 0; i < MAX_PLAYERS; ++i)
    {
        delete game.m_players[i];
        game.m_players[i] = nullptr;
    }
    game.m_activePlayers = 0;
}
