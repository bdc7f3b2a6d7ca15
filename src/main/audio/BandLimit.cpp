#include "main/audio/BandLimit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

// A Kaiser-windowed sinc, flat to `pass` and kStopDb down from `stop` (both of the rate it runs at), by Kaiser's
// estimates of the length and the window's shape, `shorter` taps shorter; its taps sum to 1.
std::vector<double> KaiserLowPass(double pass, double stop, int shorter = 0)
{
    const double transition = 2.0 * kPi * (stop - pass);
    const double beta = 0.1102 * (BandLimit::kStopDb - 8.7);
    const int length = (static_cast<int>(std::ceil((BandLimit::kStopDb - 7.95) / (2.285 * transition))) | 1) - shorter;
    const double cutoff = 0.5 * (pass + stop);
    const double middle = 0.5 * (length - 1);
    std::vector<double> taps(static_cast<size_t>(length));
    double sum = 0.0;
    for (int n = 0; n < length; ++n)
    {
        const double t = n - middle;
        const double sinc = t == 0.0 ? 2.0 * cutoff : std::sin(2.0 * kPi * cutoff * t) / (kPi * t);
        const double r = middle > 0.0 ? t / middle : 0.0;
        taps[static_cast<size_t>(n)] = sinc * BesselI0(beta * std::sqrt(std::max(0.0, 1.0 - r * r))) / BesselI0(beta);
        sum += taps[static_cast<size_t>(n)];
    }
    for (double& tap : taps)
        tap /= sum;
    return taps;
}

// Four lanes at a time in four independent sums, so the products overlap rather than wait on one another; the same
// order every time.
typedef float Lanes __attribute__((vector_size(16)));

Lanes Load(const float* at)
{
    Lanes lanes;
    std::memcpy(&lanes, at, sizeof(lanes));
    return lanes;
}

float Sum(Lanes lanes) { return (lanes[0] + lanes[1]) + (lanes[2] + lanes[3]); }

// Each of four sums across its lanes, in the order one sum alone is taken across in (Across).
Lanes AcrossEach(const Lanes sums[4])
{
    const Lanes firstTwo =
        __builtin_shufflevector(sums[0], sums[1], 0, 4, 1, 5) + __builtin_shufflevector(sums[0], sums[1], 2, 6, 3, 7);
    const Lanes lastTwo =
        __builtin_shufflevector(sums[2], sums[3], 0, 4, 1, 5) + __builtin_shufflevector(sums[2], sums[3], 2, 6, 3, 7);
    return __builtin_shufflevector(firstTwo, lastTwo, 0, 1, 4, 5) +
           __builtin_shufflevector(firstTwo, lastTwo, 2, 3, 6, 7);
}

float Across(Lanes sum) { return (sum[0] + sum[2]) + (sum[1] + sum[3]); }

// `taps` (`lanes` whole lanes) against `samples` for each of `count` values, `step` samples further on for each. Four
// values are worked out together, each summing its lanes' products in turn, so a value comes out the same however
// many are worked out with it.
void DotEach(const float* taps, unsigned long lanes, const float* samples, unsigned long step, float* out,
             unsigned long count)
{
    unsigned long k = 0;
    for (; k + 4 <= count; k += 4)
    {
        const float* at = samples + step * k;
        Lanes sums[4] = {};
        for (unsigned long q = 0; q < 4 * lanes; q += 4)
        {
            const Lanes tap = Load(taps + q);
            sums[0] += tap * Load(at + q);
            sums[1] += tap * Load(at + step + q);
            sums[2] += tap * Load(at + 2 * step + q);
            sums[3] += tap * Load(at + 3 * step + q);
        }
        const Lanes values = AcrossEach(sums);
        std::memcpy(out + k, &values, sizeof(values));
    }
    for (; k < count; ++k)
    {
        Lanes sum = {};
        for (unsigned long q = 0; q < lanes; ++q)
            sum += Load(taps + 4 * q) * Load(samples + step * k + 4 * q);
        out[k] = Across(sum);
    }
}

// `taps` (a whole number of lanes) against `samples`.
float Dot(const float* taps, const float* samples, unsigned long n)
{
    Lanes sums[4] = {};
    unsigned long t = 0;
    for (; t + 16 <= n; t += 16)
    {
        sums[0] += Load(taps + t) * Load(samples + t);
        sums[1] += Load(taps + t + 4) * Load(samples + t + 4);
        sums[2] += Load(taps + t + 8) * Load(samples + t + 8);
        sums[3] += Load(taps + t + 12) * Load(samples + t + 12);
    }
    for (; t < n; t += 4)
        sums[0] += Load(taps + t) * Load(samples + t);
    return Sum((sums[0] + sums[1]) + (sums[2] + sums[3]));
}

} // namespace

BandLimit::BandLimit(float ratio)
    : m_stepBits(0), m_step(1), m_phaseLength(0), m_blockAt(0), m_blockCount(0), m_reducedAt(0)
{
    const double outputRate = 1.0 / static_cast<double>(ratio); // of the input rate
    // The reduced stream keeps at least four samples to each output sample: its first filter's stop band, from where
    // the reduced rate folds onto the band's stop, then lies far above the flat band, and the filter is short.
    while (static_cast<double>(2 * m_step) <= 0.25 * static_cast<double>(ratio))
        m_step = 1ul << ++m_stepBits;
    const double step = static_cast<double>(m_step);
    if (m_step > 1)
    {
        for (double tap : KaiserLowPass(kFlatTo * outputRate, 1.0 / step - kStopFrom * outputRate))
            m_first.push_back(static_cast<float>(tap));
    }
    else
    {
        m_first.assign(1, 1.0f);
    }
    const int firstLength = static_cast<int>(m_first.size());
    // Whole lanes of taps, the oldest padded with zeros.
    m_first.insert(m_first.begin(), (4 - m_first.size() % 4) % 4, 0.0f);

    // The sharp filter at the input rate, over the reduced stream as if the samples between were zeros: the phase
    // for input sample n takes every m_step-th tap from n mod m_step. Each phase is scaled to pass DC unchanged.
    // It is shortened by the first filter's length, so the two delay the stream as the sharp filter alone would.
    const std::vector<double> sharp = KaiserLowPass(kFlatTo * outputRate, kStopFrom * outputRate, firstLength - 1);
    m_phaseLength = static_cast<unsigned long>((sharp.size() + m_step - 1) / m_step + 3) / 4 * 4;
    m_phases.assign(m_step * m_phaseLength, 0.0f);
    for (unsigned long phase = 0; phase < m_step; ++phase)
    {
        float* taps = &m_phases[phase * m_phaseLength];
        double sum = 0.0;
        for (unsigned long q = 0; q < m_phaseLength && phase + m_step * q < sharp.size(); ++q)
            sum += sharp[phase + m_step * q];
        for (unsigned long q = 0; q < m_phaseLength && phase + m_step * q < sharp.size(); ++q)
            taps[m_phaseLength - 1 - q] = static_cast<float>(sharp[phase + m_step * q] / sum);
    }

    m_history.assign(m_first.size() - 1, 0.0f);
    m_joined.reserve(2 * m_history.size());
    m_reduced.assign(m_phaseLength - 1, 0.0f);
    m_reducedAt = -static_cast<long long>(m_phaseLength - 1);
}

void BandLimit::Take(const float* input, unsigned long count)
{
    m_blockAt += static_cast<long long>(m_blockCount);
    m_blockCount = count;

    // The reduced stream as far back as the sharp filter reaches from the block's first sample.
    const long long step = static_cast<long long>(m_step);
    const long long keepFrom = m_blockAt / step - static_cast<long long>(m_phaseLength - 1);
    if (keepFrom > m_reducedAt)
    {
        m_reduced.erase(m_reduced.begin(), m_reduced.begin() + static_cast<std::ptrdiff_t>(keepFrom - m_reducedAt));
        m_reducedAt = keepFrom;
    }
    const long long blockEnd = m_blockAt + static_cast<long long>(count);
    if (m_step == 1)
    {
        m_reduced.insert(m_reduced.end(), input, input + count);
        return;
    }
    const long long from = m_reducedAt + static_cast<long long>(m_reduced.size());
    const long long to = std::max(from, (blockEnd + step - 1) / step); // past the block's last reduced sample
    m_reduced.resize(static_cast<size_t>(to - m_reducedAt));

    // A reduced sample whose first stage reaches back before the block reads the input kept from the blocks before,
    // followed by the block's first samples; the others read the block where it lies.
    const unsigned long lanes = m_first.size() / 4;
    const long long history = static_cast<long long>(m_history.size());
    const long long fromBlock = std::min(to, std::max(from, (m_blockAt + history + step - 1) / step));
    if (fromBlock > from)
    {
        m_joined.assign(m_history.begin(), m_history.end());
        m_joined.insert(m_joined.end(), input, input + std::min(count, m_history.size()));
        DotEach(m_first.data(), lanes, &m_joined[static_cast<size_t>(step * from - m_blockAt)], m_step,
                &m_reduced[static_cast<size_t>(from - m_reducedAt)], static_cast<unsigned long>(fromBlock - from));
    }
    if (to > fromBlock)
        DotEach(m_first.data(), lanes, input + (step * fromBlock - history - m_blockAt), m_step,
                &m_reduced[static_cast<size_t>(fromBlock - m_reducedAt)], static_cast<unsigned long>(to - fromBlock));

    if (count >= m_history.size())
    {
        std::copy(input + count - m_history.size(), input + count, m_history.begin());
    }
    else
    {
        std::copy(m_history.begin() + static_cast<std::ptrdiff_t>(count), m_history.end(), m_history.begin());
        std::copy(input, input + count, m_history.end() - static_cast<std::ptrdiff_t>(count));
    }
}

void BandLimit::At(const unsigned long* at, unsigned long count, float* out) const
{
    for (unsigned long k = 0; k < count; ++k)
    {
        const unsigned long long n = static_cast<unsigned long long>(m_blockAt) + at[k];
        const long long newest = static_cast<long long>(n >> m_stepBits);
        const float* taps = &m_phases[static_cast<size_t>(n & (m_step - 1)) * m_phaseLength];
        const float* reduced =
            &m_reduced[static_cast<size_t>(newest - static_cast<long long>(m_phaseLength - 1) - m_reducedAt)];
        out[k] = Dot(taps, reduced, m_phaseLength);
    }
}

} // namespace Audio
