-- The song road of songroad.lua to the catalogue's last song, sung solo, and on through its results back to the menus.
dofile("autotest/songroad.lua")

-- One step left of the random slot is the catalogue's last song.
SongSelect = { 8, 16 }
