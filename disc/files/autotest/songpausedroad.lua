-- The song road from the song summary on (a run that jumps there), as songroad.lua plays it, with a pause of 10 s
-- mid-song: Start 13 s after the song's screen is entered, the pause menu's first item, Continue, 10 s later. Presses
-- as in default.lua: 16 A, 256 plus (Start); -1 presses nothing for a turn.

-- The singers are judged by what their microphones hear (a recorded voice fed in, for instance), not sung for.
ScoreTheMicrophones = true

SongSummary = { 16 }
Trillo2Game = { -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 256 }
PauseMenu = { -1, -1, -1, -1, -1, -1, -1, -1, 16 }
ScoreSummary = { default = { -1, -1, -1, 16, nextNode = "over" } }
HighScores = { over = { 16, -1, -1, -1, 16 } }
