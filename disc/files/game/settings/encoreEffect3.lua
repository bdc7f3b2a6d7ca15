-- Chipmunk: the voice one octave up.
-- PitchShift: the pitch ratio (2 is an octave up) and the analysis size in samples.
Filters = {
    Order = { "PitchShift" },
    PitchShift = { Shift = 2.0, FFTSize = 1024 },
}
