#pragma once

// Creates and deletes the players of a song in the shared game state.
class ManagePlayersMechanic
{
public:
    static constexpr unsigned int MAX_PLAYERS = 2;

    // Deletes both players (an empty slot is skipped) and leaves no active player.
    void ClearPlayers();
};
