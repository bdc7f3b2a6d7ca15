/*
 * Measures recorded sound over a time window: the strength of a single frequency, or the overall
 * level. Both functions turn seconds into sample indices through the same clamping helper and
 * answer 0 for an empty window.
 */
#include "support/host/SoundOutput.h"

#include <algorithm>
#include <cmath>

namespace
{
std::pair<size_t, size_t> Span(const std::vector<float>& left, double from, double to)
{
    // Times before the start or past the end are clamped to the recording.
    size_t a = std::min(left.size(), static_cast<size_t>(std::max(0.0, from) * host::kAudioSampleRate));
    size_t b = std::min(left.size(), static_cast<size_t>(std::max(0.0, to) * host::kAudioSampleRate));
    // The end is never before the start, so b - a cannot wrap below zero.
    return {a, std::max(a, b)};
}
}

double ToneBetween(const std::vector<float>& left, double hz, double from, double to)
{
    auto [a, b] = Span(left, from, to);
    if (b == a)
        return 0.0;
    const double coeff = 2.0 * std::cos(2.0 * M_PI * hz / host::kAudioSampleRate);
    double s1 = 0.0, s2 = 0.0;
    for (size_t i = a; i < b; ++i)
    {
        double s0 = left[i] + coeff * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
    // The scale 2/N turns the filter's magnitude into an amplitude: a sine of 0.5 over whole
    // cycles gives about 0.5. The clamp keeps a rounding error below zero out of the square root.
    return 2.0 * std::sqrt(std::max(0.0, power)) / static_cast<double>(b - a);
}

double RmsBetween(const std::vector<float>& left, double from, double to)
{
    auto [a, b] = Span(left, from, to);
    if (b == a)
        return 0.0;
    double sum = 0.0;
    for (size_t i = a; i < b; ++i)
        sum += static_cast<double>(left[i]) * left[i];
    return std::sqrt(sum / static_cast<double>(b - a));
}
