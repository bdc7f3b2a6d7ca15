#include "main/audio/PitchUpSource.h"

#include "base/vantoAssert.h"

#include <algorithm>
#include <cmath>

namespace Audio
{

PitchUpSource::PitchUpSource(AudioSource& child, unsigned long capacity, float factor, Smoothing smoothing)
    : AudioFilterSource(child), m_factor(factor), m_capacity(capacity), m_size(0), m_buffer(new float[capacity]()),
      m_f(factor), m_shorterSteps(static_cast<unsigned long>(std::max(1.0f, std::ceil(factor)) - 1.0f)),
      m_shorterStep(static_cast<float>(m_shorterSteps)),
      m_bandLimit(smoothing == Smoothing::kBandLimit && factor > 1.0f ? new BandLimit(factor) : nullptr)
{
    if (m_bandLimit)
        m_kept.resize(capacity);
}

PitchUpSource::~PitchUpSource() { delete[] m_buffer; }

void PitchUpSource::Update(float dt)
{
    m_child.Update(dt);
    const float* input = m_child.GetValues();
    const unsigned long count = m_child.NumValues();
    if (m_bandLimit)
    {
        // Which samples are kept first, then their filtered values: the phase's steps run on without waiting.
        m_size = Keep(count, [this](unsigned long j, unsigned long i) { m_kept[j] = i; });
        m_bandLimit->Take(input, count);
        m_bandLimit->At(m_kept.data(), m_size, m_buffer);
    }
    else
    {
        m_size = Keep(count, [this, input](unsigned long j, unsigned long i) { m_buffer[j] = input[i]; });
    }
}

template <typename Kept>
unsigned long PitchUpSource::Keep(unsigned long count, Kept kept)
{
    float phase = m_f;
    unsigned long i = 0;
    unsigned long j = 0;
    while (i < count && j < m_capacity)
    {
        // A skip that runs past the block's end goes on in the next block, so the output rate is
        // exactly input rate / factor however the microphone cuts its stream into blocks.
        // The phase counts down one a sample; it holds whole steps exactly, so they are taken at once.
        if (phase > 0.0f)
        {
            unsigned long steps = 0;
            float taken = 0.0f;
            if (phase > m_shorterStep - 1.0f && phase <= m_shorterStep + 1.0f)
            {
                // Once running, the phase lies within a sample under the factor: its ceiling is one of two steps,
                // found by one comparison (this loop waits on the phase, sample after sample).
                const bool longer = phase > m_shorterStep;
                steps = m_shorterSteps + (longer ? 1 : 0);
                taken = longer ? m_shorterStep + 1.0f : m_shorterStep;
            }
            else
            {
                const long whole = static_cast<long>(phase); // the phase is small: this is its ceiling, or one under
                steps = static_cast<unsigned long>(whole) + (static_cast<float>(whole) < phase);
                taken = static_cast<float>(steps);
            }
            if (steps > count - i)
            {
                steps = count - i;
                taken = static_cast<float>(steps);
            }
            i += steps;
            phase -= taken;
        }
        if (phase > 0.0f || i >= count)
        {
            break;
        }
        kept(j, i);
        ++j;
        phase += m_factor;
    }
    m_f = phase;
    return j;
}

unsigned long PitchUpSource::NumValues() const
{
    VANTO_ASSERT_MSG(m_size <= m_capacity, "num <= m_capacity");
    return m_size;
}

const float* PitchUpSource::GetValues() const { return m_buffer; }

} // namespace Audio
