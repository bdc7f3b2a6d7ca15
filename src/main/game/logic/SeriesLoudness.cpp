#include "main/game/logic/SeriesLoudness.h"

#include "main/game/logic/WholeBins.h"

#include <algorithm>
#include <cmath>

namespace Audio
{

namespace
{
// Partials more than 30 dB under the strongest add nothing worth their doubt.
const float kCounted = 1e-3f;
const unsigned int kHighestPartial = 16;

// The strongest local maximum within `reach` bins of `at`, or -1 when there is none.
int PeakNear(const float* powers, int top, float at, float reach)
{
    const int from = std::max(1, BinBelow(at - reach));
    const int to = std::min(top - 1, BinAbove(at + reach));
    int best = -1;
    float bestPower = 0.0f;
    for (int bin = from; bin <= to; ++bin)
    {
        // Taken without branching: which bin wins follows the noise, and a guess at it is often wrong.
        const float power = powers[bin];
        const float peak = power >= std::max(powers[bin - 1], powers[bin + 1]) ? power : 0.0f;
        best = peak > bestPower ? bin : best;
        bestPower = std::max(bestPower, peak);
    }
    return best;
}

// The amplitude of the peak at `bin`: it and its stronger neighbour, as the strongest peak is read.
float Amplitude(const float* powers, int bin)
{
    const int lower = powers[bin - 1] > powers[bin + 1] ? bin - 1 : bin;
    return std::sqrt(powers[lower]) + std::sqrt(powers[lower + 1]);
}

} // namespace

float SeriesLoudness(const float* powers, unsigned long num, float peakIndex, float peakAmplitude, float fundamental)
{
    const int top = static_cast<int>(num / 2);
    if (top < 3 || !(fundamental >= 1.0f) || !(peakIndex >= 1.5f * fundamental))
        return peakAmplitude;
    const int peak = PeakNear(powers, top, peakIndex, 1.0f);
    if (peak < 0)
        return peakAmplitude;
    float energy = peakAmplitude * peakAmplitude;
    int last = -1;
    for (unsigned int k = 1; k <= kHighestPartial; ++k)
    {
        const float at = fundamental * static_cast<float>(k);
        if (at > static_cast<float>(top - 1))
            break;
        if (std::fabs(at - peakIndex) < 0.5f * fundamental)
            continue; // the peak itself, already counted
        const int bin = PeakNear(powers, top, at, std::min(1.0f + 0.02f * at, 0.25f * fundamental));
        if (bin < 0 || bin == last || bin == peak || !(powers[bin] >= kCounted * powers[peak]))
            continue;
        last = bin;
        const float amplitude = Amplitude(powers, bin);
        energy += amplitude * amplitude;
    }
    return std::sqrt(energy);
}

} // namespace Audio
