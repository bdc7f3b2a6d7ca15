#pragma once

// The game's side of the controllers: start-up limits and the per-frame read.

// Creates the four pads with one remote in play and their pointers off.
void InitPads();
// Scripted presses first, so that they land in the same frame's read.
void UpdatePads();
// Stops the rumble of every pad while any remote is connected (the reset path).
void StopAllRumble();
