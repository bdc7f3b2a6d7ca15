-- The first party walk (walkparty.lua) in the Nordic program, in Swedish: its first screen's flag bottom right is chosen.
-- Presses as in default.lua: 2 right, 4 down, 16 A.
LanguageSelect = { 2, 4, 16 }
dofile("autotest/walkparty.lua")
