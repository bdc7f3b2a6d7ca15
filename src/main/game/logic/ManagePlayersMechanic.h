#pragma once

class Player;

// Creates and deletes the players of a song in the shared game state.
class ManagePlayersMechanic
{
public:
    static constexpr unsigned int MAX_PLAYERS = 2;

    // One player for each singer of the current match; a single-microphone duet has one active.
    void CreatePlayers();
    // Deletes both players (an empty slot is skipped) and leaves no active player.
    void ClearPlayers();
    Player* GetPlayer(unsigned int index);
};
