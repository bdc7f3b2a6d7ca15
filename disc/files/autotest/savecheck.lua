-- The start after a profile was damaged: as default.lua, with presses enough for every box of the save-data check
-- on its longest road (the damaged file deleted, the new profile made), each its preselected answer.
dofile("autotest/default.lua")

MemoryCard = { default = { 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16 } }
