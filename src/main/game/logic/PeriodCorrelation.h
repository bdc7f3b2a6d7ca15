#pragma once

namespace Audio
{

// How well a window repeats itself a whole number of periods later: the normalised correlation of the samples with
// themselves shifted by the number of periods, within half the window, that lands nearest a whole sample (the best of
// that shift and the ones next to it), 1 for a steady tone, near 0 for noise.
// 0 when the period does not fit the window twice or the window is silent.
float PeriodCorrelation(const float* samples, unsigned long num, float periodSamples);

} // namespace Audio
