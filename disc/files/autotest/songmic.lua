-- A song whose microphone is unplugged while it runs (tests/e2e/SongInterruptionsTest.cpp, which unplugs it until
-- 50 s on the clock): nothing is pressed once the song starts, for the prompt goes by itself when the microphone
-- answers again.
SongSummary = { 16 }
