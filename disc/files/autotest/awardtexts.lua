-- Every award of the award collection hovered in turn, for the whole-program test of their texts: from the title to
-- the collection, then along the rows of each page, right and left in turn, and on to the next page. Presses as in
-- default.lua: 1 up, 2 right, 4 down, 8 left, 16 A.

VantoModeLogo = { 16 }
OrmondLogo = { 16 }
MemoryCard = { default = { 16, 16, 16, 16, 16, 16 } }
-- A opens the menu, whose highlight starts on quick play: one step right is the achievements.
TitleScreen = { default = { -1, -1, -1, 16, 2, 16 } }
-- A new profile's first A on the title offers the microphone set-up: B declines it and the title comes again.
MicrophoneDelayStartup = { 32 }
AchievementsMenu = { 16, 16, 16, 16 }
AwardMenu = { 2, 2, 2, 4, 8, 8, 8, 4, 2, 2, 2, 2, 2, 2, 2, 1, 8, 8, 8, 1, 2, 2, 2, 2, 2, 2, 2, 4, 8, 8, 8, 4, 2, 2, 2, 2, 2, 2, 2, 1, 8, 8, 8, 1, 2, 2, 2 }
