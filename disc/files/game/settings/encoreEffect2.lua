-- Robot: a voice from the future. A short, ringing chorus makes it metallic; a low pass above 900 Hz takes the
-- air out of it, like a voice through a small speaker.
-- Chorus: dry and three wet levels, delay in ms, modulation rate in Hz, depth as a share of the delay, feedback.
-- Lowpass: the corner in Hz.
Filters = {
    Order = { "Chorus", "Lowpass" },
    Chorus = { ChorusDryMix = 0.6, ChorusWetmix1 = 0.5, ChorusWetmix2 = 0.3, ChorusWetmix3 = 0.2, Delay = 9,
               ModulationRate = 0.8, Depth = 0.2, Feebdback = 0.5 },
    Lowpass = { Cutoff = 900 },
}
