#include "main/game/logic/SeriesLoudness.h"

#include <algorithm>
#include <cmath>

namespace Audio
{

namespace
{
// A voice's partial is a line: the transform's leakage falls some 20 dB within three bins of it, and a steady or gently
// wobbling partial stands this far (13 dB) over the bins from three bins off, short of its neighbouring partials. The
// top of a spread of noise is one bin among others of its kind, seldom more than 10 dB over eight of them.
const float kLineClearance = 20.0f;
const int kNearest = 3;
const int kFarthest = 12;
const int kBesideBins = 8;
const int kFewestBeside = 4;        // with fewer, partials too close to tell apart or no room beside: not a voice
const float kNeighbourReach = 1.5f; // bins either side of a neighbouring partial taken as its own
// Partials more than 30 dB under the strongest add nothing worth their doubt.
const float kCounted = 1e-3f;
const unsigned int kHighestPartial = 16;

// The strongest local maximum within `reach` bins of `at`, or -1 when there is none.
int PeakNear(const float* powers, int top, float at, float reach)
{
    const int from = std::max(1, static_cast<int>(std::floor(at - reach)));
    const int to = std::min(top - 1, static_cast<int>(std::ceil(at + reach)));
    int best = -1;
    for (int bin = from; bin <= to; ++bin)
    {
        if (powers[bin] > 0.0f && powers[bin] >= powers[bin - 1] && powers[bin] >= powers[bin + 1] &&
            (best < 0 || powers[bin] > powers[best]))
            best = bin;
    }
    return best;
}

// The amplitude of the peak at `bin`: it and its stronger neighbour, as the strongest peak is read.
float Amplitude(const float* powers, int bin)
{
    const int lower = powers[bin - 1] > powers[bin + 1] ? bin - 1 : bin;
    return std::sqrt(powers[lower]) + std::sqrt(powers[lower + 1]);
}

// Whether the peak at `bin` stands clear of the nearest eight bins from three bins off, passing over the partials
// beside it.
bool IsALine(const float* powers, int top, int bin, float fundamental)
{
    float sum = 0.0f;
    int count = 0;
    for (int d = kNearest; d <= kFarthest && count < kBesideBins; ++d)
    {
        const float partials = static_cast<float>(d) / fundamental;
        if (std::fabs(partials - std::round(partials)) * fundamental < kNeighbourReach)
            continue;
        for (int side : {bin - d, bin + d})
        {
            if (side >= 1 && side <= top)
            {
                sum += powers[side];
                ++count;
            }
        }
    }
    return count >= kFewestBeside && !(powers[bin] * static_cast<float>(count) < kLineClearance * sum);
}
} // namespace

float SeriesLoudness(const float* powers, unsigned long num, float peakIndex, float peakAmplitude, float fundamental)
{
    const int top = static_cast<int>(num / 2);
    if (top < 3 || !(fundamental >= 1.0f) || !(peakIndex >= 1.0f))
        return peakAmplitude;
    const int peak = PeakNear(powers, top, peakIndex, 1.0f);
    if (peak < 0)
        return peakAmplitude;
    if (!IsALine(powers, top, peak, fundamental))
        return 0.0f;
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
