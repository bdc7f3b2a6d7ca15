-- The first party walk (walkparty.lua) in the Nordic program, in Danish: its first screen's flag top left is chosen.
-- Presses as in default.lua: 2 right, 4 down, 16 A.
LanguageSelect = { 16 }
dofile("autotest/walkparty.lua")
