#pragma once

namespace Audio
{

// The fundamental of the voice whose partial the spectrum's strongest peak is, in bins. A singer's formants often
// make the second to sixth harmonic louder than the fundamental, so the peak alone can read a fifth or a third off.
// The peak is taken as harmonic h when the spectrum holds the series of peak / h: real partials at its other
// multiples, standing clear of the spectrum between them. The largest such h wins, down to the lowest fundamental
// asked for. A fundamental a headset or a pressed voice leaves weak may fall short when the series above it is plain:
// its second or third partial shown as a fundamental would be and the rest twice as clearly as otherwise. A high
// note's overtones that fold back past the detection rate's half are not taken for partials of a series. Without a
// series the peak is its own fundamental. The result keeps the precision of the interpolated peak.
//
// powers: the power spectrum, `num` bins, of which a real transform fills the lower half; peakIndex: the peak's
// interpolated bin; lowestFundamental: in bins, searched down to half a bin under it, as far as a partial read
// between two bins may stray.
float SeriesFundamental(const float* powers, unsigned long num, float peakIndex, float lowestFundamental);

// Bins: a peak read between two bins may land up to this far off its partial when its neighbours are uneven (jitter,
// vibrato, a partial close by), so a voice sung at the lowest fundamental asked for may read up to that much lower.
constexpr float kInterpolationStray = 0.5f;

} // namespace Audio
