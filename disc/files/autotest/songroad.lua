-- The song road for unattended runs: from the start through the title's menu, the game type, the mode, the players
-- and the song carousel to the first sample song, sung solo, and on through its results back to the menus.
-- Presses as in default.lua: 1 up, 2 right, 4 down, 8 left, 16 A, 32 B; -1 presses nothing for a turn.

-- The singers are judged by what their microphones hear (a recorded voice fed in, for instance), not sung for.
ScoreTheMicrophones = true

-- The Nordic program's language choice: right from Danish is English, down from there Swedish.
LanguageSelect = { 2, 4, 16 }
VantoModeLogo = { 16 }
OrmondLogo = { 16 }
MemoryCard = { default = { 16, 16, 16, 16, 16, 16 } }
-- The title takes a few seconds to come in. A opens the menu, whose highlight starts on quick play; one step left
-- is the party games.
TitleScreen = { -1, -1, -1, 16, 8, 16 }
-- A new profile's first A on the title offers the microphone set-up: B declines it and the title comes again.
MicrophoneDelayStartup = { 32 }
-- Together, down to Versus, down to Solo.
GameSelect = { default = { 4, 4, 16 }, over = {} }
ModeSelect = { 16 }
PlayerSelect = { 16 }
-- One step right of the random slot is the catalogue's first song.
SongSelect = { 2, 16 }
SongSummary = { 16 }
-- Continue once the scores have counted up, on to the high-score table when a score places there. Leaving it saves,
-- and the save's last message takes A a few seconds later. The road is over then, back at the game types, where
-- nothing more is pressed.
ScoreSummary = { default = { -1, -1, -1, 16, nextNode = "over" } }
HighScores = { over = { 16, -1, -1, -1, 16 } }
