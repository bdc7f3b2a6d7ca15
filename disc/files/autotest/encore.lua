-- The encore road for the whole-program tests: from the song summary a song is sung by the voice fed into the first
-- microphone, the score summary opens the encore, and the encore switches its effects while the voice plays back:
-- none at first, echo from about 11.5 s of the video, robot from 17.5 s, chipmunk from 23.5 s. It returns to the
-- score summary by itself, where nothing more is pressed. Presses as in default.lua: 2 right, 8 left, 16 A; -1
-- presses nothing for a turn.

ScoreTheMicrophones = true

-- Go counts only once the song's preview has loaded: ask until it is taken.
SongSummary = { 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16 }
-- Once the buttons have come, one step left of Continue is Encore.
ScoreSummary = { default = { -1, -1, -1, 8, 16, nextNode = "back" }, back = {} }
-- The first press comes about 0.5 s into the video, then one a second. The effect in use, none, has the focus: A on it
-- keeps the encore going; right moves to the next.
Encore = { 16, -1, -1, -1, -1, -1, -1, -1, -1, -1, 2, 16,
           -1, -1, -1, -1, 2, 16,
           -1, -1, -1, -1, 2, 16 }
