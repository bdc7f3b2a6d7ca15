-- A walk through the front end for the whole-program tests: a menu, the song carousel and a message box.
-- Presses as in default.lua: 1 up, 2 right, 4 down, 8 left, 16 A, 32 B, 64 one; -1 presses nothing for a turn.

GameSelect = { 16 }
ModeSelect = { 16 }
PlayerSelect = { 16 }
-- One step left of the random slot is the catalogue's last song; pick it.
SongSelect = { 8, 16 }
-- Button One asks through a message box before leaving; A takes its highlighted answer, yes.
PartSelect = { 64, 16 }
