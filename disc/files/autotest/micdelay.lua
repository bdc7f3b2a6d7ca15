-- The microphone set-up of a new profile's first run, for the whole-program tests: from the title through the
-- offer and the instructions into the measurement, which runs by itself, and out by its end: Confirm on success,
-- Cancel on failure. Presses as in default.lua: 1 up, 2 right, 4 down, 8 left, 16 A, 32 B; -1 presses nothing.

VantoModeLogo = { 16 }
OrmondLogo = { 16 }
MemoryCard = { default = { 16, 16, 16, 16, 16, 16 } }
-- After the set-up the title is left alone.
TitleScreen = { default = { -1, -1, -1, 16, nextNode = "done" }, done = {} }
-- The pages open on their first button: Cancel with Confirm to its right, Continue.
MicrophoneDelayStartup = { 2, 16 }
MicrophoneDelayAutoInfo = { 16 }
-- Confirm saves, and the save's last message waits for A: A is asked until the title comes.
MicrophoneDelaySuccess = { 16, 16, 16, 16, 16, 16, 16, 16 }
MicrophoneDelayFailed = { 16 }
