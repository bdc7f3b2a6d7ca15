-- Answers the missing-microphone prompt of a song with Retry once the microphone is back
-- (tests/e2e/SongInterruptionsTest.cpp, which unplugs it until 50 s on the clock): 49 s after the song's screen is
-- entered, down twice (the first takes the pointer off the prompt) and A.
SongSummary = { 16 }
Trillo2Game = { -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                -1, -1, -1, -1, -1, -1, -1,
                4, 4, 16 }
