#pragma once

class Player;

// The page progress the in-song logic will run, reduced to what scoring needs until that logic
// lands: the note cursor moves on when the clock (less the microphone delay) passes a note's end,
// each passed note is judged for its spark, and a page turns halfway through the pause after its
// last note (at most 1 s later). No academy steps and no microphone hand-over.
namespace scorer
{

// Once a frame per player at song clock `timer`; true once the player's last page is over.
bool DetermineCurrentPosition(Player* player, float timer);

} // namespace scorer
