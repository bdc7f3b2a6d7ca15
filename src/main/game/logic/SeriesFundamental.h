#pragma once

namespace Audio
{

// The fundamental of the voice whose partial the spectrum's strongest peak is, in bins. A singer's formants often
// make the second to sixth harmonic louder than the fundamental, so the peak alone can read a fifth or a third off.
// The peak is taken as harmonic h when the spectrum holds the series of peak / h: real partials at its other
// multiples, standing clear of the spectrum between them. The largest such h wins, down to the lowest fundamental
// asked for. A fundamental a headset or a pressed voice leaves weak may be missing when the series above it is plain:
// its second or third partial shown as a fundamental would be and the rest twice as clearly as otherwise. Without a
// series the peak is its own fundamental. The result keeps the precision of the interpolated peak. The spectrum is
// taken to be band-limited before its samples were dropped; what little of a high note's overtones folds back
// anyway is not taken for a partial.
//
// powers: the power spectrum, `num` bins, of which a real transform fills the lower half; peakIndex: the peak's
// interpolated bin; lowestFundamental: in bins.
float SeriesFundamental(const float* powers, unsigned long num, float peakIndex, float lowestFundamental);

} // namespace Audio
