-- The second party walk for the whole-program test of every screen: together, a duet of two players on two
-- microphones with its parts switched, then four players as two teams (each pair sings a song: running totals with
-- the pairs' sums, the winning pair), then a family of three singers passing one microphone. The second microphone
-- is out from the party set-up until a few seconds into the duet (the run says when): the game asks for it, and Retry
-- goes on once it is back. Presses as in default.lua: 1 up, 2 right, 4 down, 8 left, 16 A, 32 B, 64 one, 4096 HOME;
-- -1 presses nothing for a turn. A screen that leads on names the part of the walk that follows (nextNode), and the
-- screens passed again play that part's list.

VantoModeLogo = { 16 }
OrmondLogo = { 16 }
-- The store is too full for the profile: yes to making it, then down to go on without saving in the box that finds
-- no room.
MemoryCard = { default = { -1, 16, -1, -1, 4, 16 } }
-- A opens the menu on quick play; the party games are one left. The walk ends on the game types: the HOME menu's
-- second choice, answered yes, returns to the system menu.
TitleScreen = { -1, -1, -1, 16, 8, 16 }
-- A new profile's first A on the title offers the microphone set-up: B declines it and the title comes again.
MicrophoneDelayStartup = { 32 }
GameSelect = { default = { 16 }, teams = { 16 }, family = { 16 }, over = { 4096, 4, 16, 1, 16 } }
-- Two players open on the two-microphone duet, with the one-microphone duet left of it. Four players: the teams are
-- two right of the duet, and the party plays one song a pair. Three players: the family is the only mode.
ModeSelect = { default = { 1, 1, 8, 2, 16, 4, 4, 16, nextNode = "duet" },
               teams = { 1, 1, 1, 2, 2, 4, 2, 2, 16, 4, 4, 16, nextNode = "teams" },
               family = { 1, 1, 1, 8, 4, 4, 4, 16, nextNode = "family" } }
PlayerSelect = { 16 }
-- The duet song is two left of the random slot.
SongSelect = { duet = { 8, 8, 16 }, teams = { 2, 16, 2, 16, 16, 16 }, family = { 2, 2, 16, 16 } }
-- The parts switched and back, then Continue.
PartSelect = { 16, -1, 16, -1, 2, 16, 16, 16, 16, 16, 16 }
local go = { 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16 }
SongSummary = go
-- The prompt opens in pointer mode, which the first press leaves: then down to Retry and A, again and again until
-- the microphone is back and the song goes on.
Trillo2Game = { duet = { -1, 4, 4, 16, -1, 4, 4, 16, -1, 4, 4, 16, -1, 4, 4, 16, -1, 4, 4, 16 } }
-- Continue once the scores have counted up and the titles have come; leaving the table saves, and the save's last message waits for A.
local continue = { -1, -1, -1, -1, 16, 16, 16, 16, 16, 16, 16, 16, 16 }
ScoreSummary = { duet = { -1, -1, -1, -1, 16, 16, 16, 16, 16, 16, nextNode = "teams" }, teams = continue,
                 family = { -1, -1, -1, -1, 16, 16, 16, 16, 16, 16, nextNode = "over" } }
HighScores = { 16, 16, 16, 16, 16, 16, 16, 16, 16, 16 }
CumulativeScoreSummary = { -1, -1, -1, 16, 16, 16 }
WinnerScreen = { teams = { -1, -1, 16, 16, nextNode = "family" } }
