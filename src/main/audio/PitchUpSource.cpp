#include "main/audio/PitchUpSource.h"

#include "base/vantoAssert.h"

#include <algorithm>
#include <cmath>

namespace Audio
{

PitchUpSource::PitchUpSource(AudioSource& child, unsigned long capacity, float factor, Smoothing smoothing)
    : AudioFilterSource(child), m_factor(factor), m_capacity(capacity), m_size(0), m_buffer(new float[capacity]()),
      m_f(factor), m_bandLimit(smoothing == Smoothing::kBandLimit && factor > 1.0f ? new BandLimit(factor) : nullptr)
{
}

PitchUpSource::~PitchUpSource() { delete[] m_buffer; }

void PitchUpSource::Update(float dt)
{
    m_child.Update(dt);
    const float* input = m_child.GetValues();
    const unsigned long count = m_child.NumValues();

    unsigned long i = 0;
    unsigned long j = 0;
    if (m_bandLimit)
    {
        m_bandLimit->Take(input, count);
    }
    while (i < count && j < m_capacity)
    {
        // A skip that runs past the block's end goes on in the next block, so the output rate is
        // exactly input rate / factor however the microphone cuts its stream into blocks.
        // The phase counts down one a sample; it holds whole steps exactly, so they are taken at once.
        if (m_f > 0.0f)
        {
            const unsigned long skip = std::min(count - i, static_cast<unsigned long>(std::ceil(m_f)));
            i += skip;
            m_f -= static_cast<float>(skip);
        }
        if (m_f > 0.0f || i >= count)
        {
            break;
        }
        m_buffer[j] = m_bandLimit ? m_bandLimit->At(i) : input[i];
        ++j;
        m_f += m_factor;
    }
    m_size = j;
}

unsigned long PitchUpSource::NumValues() const
{
    VANTO_ASSERT_MSG(m_size <= m_capacity, "num <= m_capacity");
    return m_size;
}

const float* PitchUpSource::GetValues() const { return m_buffer; }

} // namespace Audio
