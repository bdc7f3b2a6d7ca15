-- A song paused from its pause menu, then the HOME menu opened over it (tests/e2e/SongInterruptionsTest.cpp). Start
-- is pressed until the song takes it (a song can be paused once it has sung for a second), which ties the rest to the
-- song whatever its load took. The pause lasts 60 s, so that a run which takes the remote away for a while on the clock
-- does so while the pause menu shows; Continue is pressed until taken. Then HOME, and B on the HOME menu.
-- The controller check stays as in a normal run, so the pause menu's controller prompt can come up.
ControllerCheck = true
SongSummary = { 16 }
Trillo2Game = { -1, 256, 256, 256, 256, 256, 256, 256, 256, 256, 256, 256, 256, 256, 256, 256, 256, 256, 256, 256, 256,
                256, 256, 256, 256, 256, 256, 256, 256, 256, 256, 256, 256, 256, 256, 256, 256, 256, 256, 256, 256 }
PauseMenu = { -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
              -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
              -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
              16, 16, 16, 16, 16, -1, -1, 4096, -1, -1, 32 }
