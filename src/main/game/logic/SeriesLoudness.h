#pragma once

namespace Audio
{

// How loud a frame's voice is, from its power spectrum: the energy of the partials of its series summed, given as the
// amplitude one peak of that energy would read. Each partial is read as the strongest peak is, the amplitudes of the
// two bins around it, so a pure tone's loudness is its peak's, however the voice spreads its energy over harmonics.
// A peak read as its own fundamental keeps its amplitude: only a voice loudest on an overtone is summed.
//
// powers: the power spectrum, `num` bins, of which a real transform fills the lower half; peakIndex: the strongest
// peak's interpolated bin and peakAmplitude its amplitude; fundamental: the series' fundamental, in bins.
float SeriesLoudness(const float* powers, unsigned long num, float peakIndex, float peakAmplitude, float fundamental);

} // namespace Audio
