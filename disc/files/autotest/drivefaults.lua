-- The song road (songroad.lua) with drive faults played into its videos' reads (tests/e2e/VideoDriveFaultsTest.cpp):
-- a drive error in the song pauses it, and once the drive answers the pause menu's first item, Continue, goes on.
dofile("autotest/songroad.lua")

PauseMenu = { -1, 16 }
