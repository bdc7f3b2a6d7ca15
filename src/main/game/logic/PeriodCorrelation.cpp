#include "main/game/logic/PeriodCorrelation.h"

#include <algorithm>
#include <cmath>

namespace Audio
{

namespace
{
float CorrelationAt(const float* samples, unsigned long num, unsigned long lag)
{
    double product = 0.0, early = 0.0, late = 0.0;
    for (unsigned long n = 0; n + lag < num; ++n)
    {
        product += static_cast<double>(samples[n]) * samples[n + lag];
        early += static_cast<double>(samples[n]) * samples[n];
        late += static_cast<double>(samples[n + lag]) * samples[n + lag];
    }
    const double energy = std::sqrt(early * late);
    return energy > 0.0 ? static_cast<float>(product / energy) : 0.0f;
}
} // namespace

float PeriodCorrelation(const float* samples, unsigned long num, float periodSamples)
{
    if (!(periodSamples >= 1.0f) || 2.0f * periodSamples > static_cast<float>(num))
        return 0.0f;
    // The whole number of periods, within half the window, that ends nearest a whole sample: a short period is read
    // over several of its repeats rather than rounded.
    float periods = 1.0f;
    for (float k = 2.0f; k * periodSamples <= 0.5f * static_cast<float>(num); k += 1.0f)
    {
        if (std::fabs(k * periodSamples - std::round(k * periodSamples)) <
            std::fabs(periods * periodSamples - std::round(periods * periodSamples)) - 0.05f)
            periods = k;
    }
    const unsigned long nearest = static_cast<unsigned long>(std::lround(periods * periodSamples));
    float best = 0.0f;
    for (unsigned long lag = std::max(1ul, nearest - 1); lag <= nearest + 1; ++lag)
        best = std::max(best, CorrelationAt(samples, num, lag));
    return best;
}

float PeriodContrast(const float* samples, unsigned long num, float periodSamples, float settledLag)
{
    if (!(periodSamples >= 1.0f))
        return 0.0f;
    const float half = 0.5f * static_cast<float>(num);
    const float first = std::ceil(settledLag / periodSamples);
    if ((first + 1.0f) * periodSamples > half)
        return 0.0f;
    // Of the next few whole numbers of periods, the one that, with half a period more, ends nearest whole samples: a
    // short period is read where both lags fall on its samples rather than rounded.
    auto misfit = [periodSamples](float periods) {
        const float repeat = periods * periodSamples;
        const float trough = repeat + 0.5f * periodSamples;
        return std::fabs(repeat - std::round(repeat)) + std::fabs(trough - std::round(trough));
    };
    float periods = first;
    for (float k = first + 1.0f; k < first + 8.0f && (k + 1.0f) * periodSamples <= half; k += 1.0f)
    {
        if (misfit(k) < misfit(periods) - 0.05f)
            periods = k;
    }
    const unsigned long repeat = static_cast<unsigned long>(std::lround(periods * periodSamples));
    const unsigned long trough = static_cast<unsigned long>(std::lround((periods + 0.5f) * periodSamples));
    float alike = -1.0f;
    float unlike = 1.0f;
    for (unsigned long step = 0; step < 3; ++step)
    {
        alike = std::max(alike, CorrelationAt(samples, num, repeat + step - 1));
        unlike = std::min(unlike, CorrelationAt(samples, num, trough + step - 1));
    }
    return alike - unlike;
}

} // namespace Audio
