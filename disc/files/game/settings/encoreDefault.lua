-- The encore's first choice: the voice as it was sung. Only the rumble below the lowest sung notes is taken away.
-- Each encore file names its filters in Order, first to last, and gives each one a table of its settings; the
-- values go to the sound engine's units as they stand.
-- Highpass: the corner in Hz and the resonance (1 is a flat corner).
Filters = {
    Order = { "Highpass" },
    Highpass = { Cutoff = 80, Resonance = 1 },
}
