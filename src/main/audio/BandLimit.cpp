#include "main/audio/BandLimit.h"

#include <algorithm>
#include <cmath>

namespace Audio
{

namespace
{
const double kPi = 3.14159265358979323846;

// The zeroth-order modified Bessel function, by its power series.
double BesselI0(double x)
{
    double sum = 1.0;
    double term = 1.0;
    for (int k = 1; k < 40 && term > 1e-12 * sum; ++k)
    {
        const double half = x / (2.0 * k);
        term *= half * half;
        sum += term;
    }
    return sum;
}
} // namespace

BandLimit::BandLimit(float ratio)
{
    // Kaiser's estimates of the length and the window's shape for that stop band and transition.
    const double transition = 2.0 * kPi * (kStopFrom - kFlatTo) / static_cast<double>(ratio);
    const double beta = 0.1102 * (kStopDb - 8.7);
    const int length = static_cast<int>(std::ceil((kStopDb - 7.95) / (2.285 * transition))) | 1;
    const double cutoff = 0.5 * (kFlatTo + kStopFrom) / static_cast<double>(ratio); // of the input rate
    const double middle = 0.5 * (length - 1);
    m_taps.resize(static_cast<size_t>(length));
    double sum = 0.0;
    for (int n = 0; n < length; ++n)
    {
        const double t = n - middle;
        const double sinc = t == 0.0 ? 2.0 * cutoff : std::sin(2.0 * kPi * cutoff * t) / (kPi * t);
        const double r = t / middle;
        const double tap = sinc * BesselI0(beta * std::sqrt(std::max(0.0, 1.0 - r * r))) / BesselI0(beta);
        m_taps[static_cast<size_t>(n)] = static_cast<float>(tap);
        sum += tap;
    }
    for (float& tap : m_taps)
        tap = static_cast<float>(tap / sum); // DC passes unchanged
    m_samples.assign(m_taps.size() - 1, 0.0f);
}

void BandLimit::Take(const float* input, unsigned long count)
{
    const size_t history = m_taps.size() - 1;
    if (m_samples.size() > history)
        m_samples.erase(m_samples.begin(), m_samples.end() - static_cast<std::ptrdiff_t>(history));
    m_samples.insert(m_samples.end(), input, input + count);
}

float BandLimit::At(unsigned long i) const
{
    // The taps are symmetric, so the newest sample may meet the first.
    const float* x = m_samples.data() + i;
    const float* h = m_taps.data();
    const size_t n = m_taps.size();
    float acc[8] = {};
    size_t t = 0;
    for (; t + 8 <= n; t += 8)
    {
        for (int k = 0; k < 8; ++k)
            acc[k] += h[t + k] * x[t + k];
    }
    float sum = 0.0f;
    for (; t < n; ++t)
        sum += h[t] * x[t];
    for (float a : acc)
        sum += a;
    return sum;
}

} // namespace Audio
