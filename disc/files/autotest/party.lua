-- A versus party of two players (slots 0 and 1 in every song) and three songs for unattended runs: from the start through the title's menu to the
-- game types, the mode menu set to three rounds, the first sample song picked three times, each song sung and its
-- results, high scores and running totals passed, on to the winner and back to the game types.
-- Presses as in default.lua: 1 up, 2 right, 4 down, 8 left, 16 A, 32 B; -1 presses nothing for a turn.

-- The singers are judged by what their microphones hear (a recorded voice fed in, for instance), not sung for.
ScoreTheMicrophones = true

VantoModeLogo = { 16 }
OrmondLogo = { 16 }
MemoryCard = { default = { 16, 16, 16, 16, 16, 16 } }
-- A opens the menu, whose highlight starts on quick play; one step left is the party games.
TitleScreen = { -1, -1, -1, 16, 8, 16 }
-- A new profile's first A on the title offers the microphone set-up: B declines it and the title comes again.
MicrophoneDelayStartup = { 32 }
-- Together, down to Versus. Back after the winner the road is over: the HOME menu's second choice, answered
-- yes, returns to the system menu, which ends the program.
GameSelect = { default = { 4, 16 }, over = { 4096, 4, 16, 1, 16 } }
-- Two players in the two-microphone showdown: up from Continue to the rounds, two more, down to Continue.
ModeSelect = { 1, 2, 2, 4, 16 }
PlayerSelect = { 16 }
-- One step right of the random slot is the catalogue's first song, picked for each song of the party; then Confirm.
SongSelect = { 2, 16, 16, 16, 16 }
-- Go counts only once the song's preview has loaded: ask until it is taken.
SongSummary = { 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16 }
-- Continue once the scores have counted up; leaving the high-score table saves, and the save's last message waits
-- for A: ask until the next screen comes.
ScoreSummary = { -1, -1, -1, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16 }
HighScores = { 16, 16, 16, 16, 16, 16, 16, 16, 16, 16 }
-- Continue once the totals have counted up and the leader is lit.
CumulativeScoreSummary = { -1, 16, 16, 16 }
WinnerScreen = { default = { -1, 16, nextNode = "over" } }
