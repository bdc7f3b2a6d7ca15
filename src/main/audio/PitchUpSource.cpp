#include "main/audio/PitchUpSource.h"

#include "base/vantoAssert.h"

#include <algorithm>

namespace Audio
{

PitchUpSource::PitchUpSource(AudioSource& child, unsigned long capacity, float factor, Smoothing smoothing)
    : AudioFilterSource(child), m_factor(factor), m_capacity(capacity), m_size(0), m_buffer(new float[capacity]()),
      m_f(factor), m_bandLimit(smoothing == Smoothing::kBandLimit && factor > 1.0f ? new BandLimit(factor) : nullptr)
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
            const long whole = static_cast<long>(phase); // the phase is small: this is its ceiling, or one under
            const unsigned long steps = static_cast<unsigned long>(whole) + (static_cast<float>(whole) < phase);
            const unsigned long skip = std::min(count - i, steps);
            i += skip;
            phase -= static_cast<float>(skip);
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
