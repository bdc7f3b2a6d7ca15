#include "main/game/logic/SuperSimplePDA.h"

#include "base/vantoAssert.h"
#include "libs/vantoThreads/vtimer.h"
#include "main/game/logic/SeriesFundamental.h"
#include "main/game/logic/SeriesLoudness.h"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace Audio
{

namespace
{
typedef float Lanes __attribute__((vector_size(16)));
typedef int Flags __attribute__((vector_size(16)));

// Whether any of four powers lies above `level`, told by one comparison across them.
bool AnyAbove(const float* four, float level)
{
    Lanes lanes;
    std::memcpy(&lanes, four, sizeof(lanes));
    const Flags above = lanes > level;
    unsigned long long halves[2];
    std::memcpy(halves, &above, sizeof(halves));
    return (halves[0] | halves[1]) != 0;
}
} // namespace

bool Better(float power, unsigned int index, float bestPower, unsigned int bestIndex)
{
    if (!(power > bestPower))
    {
        return false;
    }
    const bool wellAbove = static_cast<float>(index) > 1.1f * static_cast<float>(bestIndex);
    return !(wellAbove && power < 1.44f * bestPower);
}

SuperSimplePDA::SuperSimplePDA(NewMic& mic, const float* powers, unsigned long num, float timespan)
    : m_powers(powers), m_num(num), m_timespan(timespan), m_freq(0.0f), m_adaptor(&mic), m_attack(m_adaptor),
      m_target(-1.0f), m_amplitude(0.0f), m_lowestFundamental(kLowestFundamental)
{
    VANTO_ASSERT(m_timespan > 0.0f);
    VANTO_ASSERT(m_num >= 3);
}

void SuperSimplePDA::SetTargetFrequency(float frequency) { m_target = frequency; }

void SuperSimplePDA::SetLowestFundamental(float frequency) { m_lowestFundamental = frequency; }

void SuperSimplePDA::Calculate()
{
    float best = 0.0f;
    unsigned int bestIndex = 0;
    const auto consider = [&](unsigned int i) {
        if (Better(m_powers[i], i, best, bestIndex))
        {
            best = m_powers[i];
            bestIndex = i;
        }
    };
    unsigned int i = 0;
    for (; i + 4 <= m_num; i += 4)
    {
        // Only a bin above the best so far can be better, and most are not: four are passed over together unless one
        // of them is.
        if (!AnyAbove(m_powers + i, best))
            continue;
        for (unsigned int k = i; k < i + 4; ++k)
            consider(k);
    }
    for (; i < m_num; ++i)
        consider(i);
    // The peak may be an overtone of the voice: the fundamental of its series is read instead, and the loudness is the
    // whole series'.
    const float peak = IndexNear(bestIndex);
    const float fundamental = SeriesFundamental(m_powers, m_num, peak, m_lowestFundamental / m_timespan);
    m_amplitude = SeriesLoudness(m_powers, m_num, peak, m_amplitude, fundamental);
    m_freq = fundamental * m_timespan;
    m_attack.Update(GetPrevFrameTime());
}

float SuperSimplePDA::GetFundamentalFrequency() const { return m_attack.InAttack() ? m_target : m_freq; }

float SuperSimplePDA::GetCurrentAmplitude() { return m_amplitude; }

float SuperSimplePDA::IndexNear(unsigned int i) const
{
    if (i == 0)
    {
        i = 1;
    }
    else if (i >= m_num - 1)
    {
        i = i - 1;
    }
    const unsigned int a = (m_powers[i - 1] > m_powers[i + 1]) ? i - 1 : i;
    const unsigned int b = a + 1;
    const float amplitudeA = std::sqrt(m_powers[a]);
    const float amplitudeB = std::sqrt(m_powers[b]);
    const float sum = amplitudeA + amplitudeB;
    const float fraction = (sum < FLT_EPSILON) ? 0.0f : amplitudeB / sum;
    m_amplitude = sum;
    return static_cast<float>(a) + fraction;
}

} // namespace Audio
