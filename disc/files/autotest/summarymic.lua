-- Start on the song summary without the microphone, for the whole-program test (tests/e2e/MicrophonesTest.cpp,
-- which plugs it in 20 s on the clock): the prompt comes over the summary, A takes its highlighted answer, retry,
-- which asks again while the microphone is still missing; once it answers the prompt goes, and Start starts the song.
-- Presses as in default.lua: 16 A; -1 presses nothing for a turn.
SongSummary = { 16, 16, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                16, 16, 16, 16, 16 }
