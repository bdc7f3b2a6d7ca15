-- The first party walk for the whole-program test of every screen: a showdown of two players on one microphone (each
-- sings a song), with button One's quit question before the first song, the pause menu and its quit question during
-- it and the encore after it, the running totals and the winner; then quick play, whose song the pause menu's Retry
-- starts again, and which the high-score table's Retry has sung once more. Presses as in default.lua: 1 up, 2 right, 4 down, 8 left, 16 A, 32 B, 64 one, 256 plus, 4096 HOME; -1
-- presses nothing for a turn. A screen that leads on names the part of the walk that follows (nextNode), and the
-- screens passed again play that part's list.

VantoModeLogo = { 16 }
OrmondLogo = { 16 }
MemoryCard = { default = { 16, 16, 16, 16, 16, 16 } }
-- A opens the menu on quick play; the party games are one left. Back from the party the menu stays on them, and
-- quick play is one right. The walk ends on the title: the HOME menu's second choice,
-- answered yes, returns to the system menu.
TitleScreen = { default = { -1, -1, -1, 16, 8, 16 }, quick = { -1, -1, -1, 2, 16 }, again = { -1, 4096, 4, 16, 1, 16 } }
-- A new profile's first A on the title offers the microphone set-up: B declines it and the title comes again.
MicrophoneDelayStartup = { 32 }
-- Versus is one down from together.
GameSelect = { default = { 4, 16 }, quick = { 32 } }
-- Two players open on the two-microphone showdown: the one-microphone showdown is one left of it, and the mode's
-- description shows; down to Continue.
ModeSelect = { 1, 1, 8, 16, 4, 4, 16 }
PlayerSelect = { 16 }
-- Each player picks a song: the first sample song and the next; then Confirm. Quick play takes the third.
SongSelect = { default = { 2, 16, 2, 16, 16, 16, 16 }, quick = { 2, 2, 2, 16 }, again = { 32 } }
-- Go counts only once the song's preview has loaded: ask until it is taken. Before the first song button One's quit
-- question is answered no.
local go = { 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16 }
SongSummary = { default = { 64, -1, 4, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16 },
                encore = go, quick = go, again = go }
-- The pause menu a few seconds into the first song and into quick play's; the other songs are sung through.
Trillo2Game = { default = { -1, -1, -1, 256 }, encore = {}, quick = { -1, -1, -1, 256 }, retried = {}, again = {} }
-- Down the column to the microphones and a step louder, to Quit, whose question is answered no, up to Continue. In
-- quick play, up past Quit to Retry, whose question is answered yes: the song starts again.
PauseMenu = { default = { 4, 2, 4, 8, 4, 4, 16, -1, 4, 16, -1, 1, 1, 1, 1, 16, nextNode = "later" },
              quick = { 1, 1, 16, -1, 16, nextNode = "retried" } }
-- After the first song the encore, one step left of Continue; back from it, Continue once the buttons have come.
local continue = { -1, -1, -1, -1, 16, 16, 16, 16, 16, 16, 16, 16, 16 }
ScoreSummary = { later = { -1, -1, -1, -1, 8, 16 }, encore = continue, retried = continue, again = continue }
-- Cancel has the focus: right wraps to the effects, each tried in turn, then back.
Encore = { default = { -1, -1, 2, 16, -1, 2, 16, -1, 2, 16, -1, 2, 16, -1, 32, nextNode = "encore" } }
-- Continue; leaving the table saves, and the save's last message waits for A. After quick play's first song, Retry
-- left of Continue.
local leave = { 16, 16, 16, 16, 16, 16, 16, 16, 16, 16 }
HighScores = { default = leave, encore = leave, retried = { -1, 8, 16, 16, 16, 16, 16, 16, nextNode = "again" },
               again = leave }
CumulativeScoreSummary = { -1, -1, -1, 16, 16, 16 }
WinnerScreen = { default = { -1, -1, 16, 16, nextNode = "quick" } }
