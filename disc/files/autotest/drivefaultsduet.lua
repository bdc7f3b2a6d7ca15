-- The duet road (duetroad.lua) with drive faults played into its reads (tests/e2e/DriveFaultMatrixTest.cpp): a drive
-- error in the song pauses it, and once the drive answers the pause menu's first item, Continue, goes on.
dofile("autotest/duetroad.lua")

PauseMenu = { -1, 16 }
