#pragma once

// Moves a sung pitch by whole octaves so that singing an octave off still counts, within the
// range of the player's chart.
float AdjustPitchForOctave(unsigned int player, float sung, float target);

// Maps a (pitch, time) point of the player's current page into the note area of its plate.
void NoteToScreenCoords(unsigned int player, float pitch, float time, float& x, float& y);
