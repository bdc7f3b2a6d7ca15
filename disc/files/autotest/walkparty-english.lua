-- The first party walk (walkparty.lua) in the Nordic program, in English: its first screen's flag top right is chosen.
-- Presses as in default.lua: 2 right, 4 down, 16 A.
LanguageSelect = { 2, 16 }
dofile("autotest/walkparty.lua")
