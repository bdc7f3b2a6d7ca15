#pragma once

namespace Audio
{

// How well a window repeats itself a whole number of periods later: the normalised correlation of the samples with
// themselves shifted by the number of periods, within half the window, that lands nearest a whole sample (the best of
// that shift and the ones next to it), 1 for a steady tone, near 0 for noise.
// 0 when the period does not fit the window twice or the window is silent.
float PeriodCorrelation(const float* samples, unsigned long num, float periodSamples);

// The window's correlation a whole number of periods on, less its correlation half a period further (the lowest of
// that shift and the ones next to it), taken a whole number of periods of at least `settledLag` samples on (of the
// next few, the one landing nearest whole samples), where a resonance rung by noise has died away. About twice the
// share of the window's power that repeats for a tone in noise, however loud the noise; near 0 for noise, shaped by
// resonances (a whisper) or not. 0 when that many periods and one more do not fit half the window.
float PeriodContrast(const float* samples, unsigned long num, float periodSamples, float settledLag);

} // namespace Audio
