#pragma once

namespace Audio
{

// How well a window repeats itself one period later: the normalised correlation of the samples with themselves
// shifted by the period (the best of the whole-sample shifts next to it), 1 for a steady tone, near 0 for noise.
// Whole-sample shifts miss short periods: above about 700 Hz at the detection rate a tone reads well under 1.
// 0 when the period does not fit the window twice or the window is silent.
float PeriodCorrelation(const float* samples, unsigned long num, float periodSamples);

} // namespace Audio
