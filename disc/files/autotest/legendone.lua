-- Button One on the song carousel, for the whole-program test of the menu bar's legends: through the party set-up to
-- the carousel, where One leaves for the main menu. Presses as in default.lua: 16 A, 64 one.

GameSelect = { 16 }
ModeSelect = { 16 }
PlayerSelect = { 16 }
SongSelect = { 64 }
