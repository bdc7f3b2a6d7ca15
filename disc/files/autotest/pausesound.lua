-- A song paused twice from the song summary on (a run that jumps there): Start 4 s after the song's screen is
-- entered, Continue 6 s into the pause; Start again 6 s later, then Quit 4 s into that pause, and Yes to the question.
-- Presses as in default.lua: 1 up, 16 A, 256 plus (Start); -1 presses nothing for a turn. Start is pressed until
-- the song takes it: a song can be paused once it has sung for a second.

-- Go counts only once the song's preview has loaded: ask until it is taken.
SongSummary = { 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16 }
Trillo2Game = { -1, -1, 256, 256, 256, 256, 256, 256, 256, 256, 256, 256 }
-- The pause menu opens on Continue, one step down from Quit; the question's Yes is preselected.
PauseMenu = { default = { -1, -1, -1, -1, 16, -1, -1, -1, -1, -1, -1, 256, 256, 256, 256, 256, 256, nextNode = "quit" },
              quit = { -1, -1, 1, 16, -1, 16 } }
