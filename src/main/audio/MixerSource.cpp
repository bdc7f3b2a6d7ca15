/*
 * Averages two microphone streams into one output block. Each Update appends a block from both
 * sources to the static pending buffers, and updateMainBuffer releases a mix when both counts
 * match, when a buffer has overflowed, or when forceBuffer asks. With the second microphone off or
 * empty, the first one's block is copied straight to the output.
 */
#include "main/audio/MixerSource.h"

#include "base/vantoAssert.h"

#include <algorithm>
#include <cstring>

namespace Audio
{

float* MixerSource::s_micBuf[2] = {nullptr, nullptr};

MixerSource::MixerSource(AudioSource& first, AudioSource& second, unsigned long /*capacity*/)
    : AudioFilterSource(first), m_child2(second), m_buf(new float[kBufferSamples]()), m_capacity(kBufferSamples),
      m_size(0), m_mic2Enabled(true), m_forcePassValues(false), m_micBufSize{0, 0}
{
    VANTO_ASSERT_MSG(s_micBuf[0] && s_micBuf[1], "MixerBufferInit must run before a mixer exists");
}

// The mixer owns the second source and deletes it here, so it must be created with new and not be
// deleted elsewhere.
MixerSource::~MixerSource()
{
    VANTO_ASSERT(m_buf);
    delete[] m_buf;
    delete &m_child2;
}

void MixerSource::MixerBufferInit()
{
    // Kept for the whole run, like the asset memory they stand for.
    for (float*& buffer : s_micBuf)
    {
        // Repeat calls keep the buffers already taken.
        if (buffer == nullptr)
        {
            buffer = new float[kBufferSamples]();
        }
    }
}

void MixerSource::Update(float dt)
{
    const float* blocks[2] = {m_child.GetValues(), m_child2.GetValues()};
    const unsigned long counts[2] = {m_child.NumValues(), m_child2.NumValues()};
    m_child.Update(dt);
    m_child2.Update(dt);

    if (m_mic2Enabled && counts[1] != 0)
    {
        for (unsigned int mic = 0; mic < 2; ++mic)
        {
            for (unsigned long k = 0; k < counts[mic]; ++k)
            {
                const unsigned long position = m_micBufSize[mic] + k;
                if (position < kBufferSamples)
                {
                    s_micBuf[mic][position] = blocks[mic][k];
                }
                else
                {
                    m_forcePassValues = true; // full: drop it and mix what we have next
                }
            }
            m_micBufSize[mic] += counts[mic];
        }
        updateMainBuffer();
    }
    else
    {
        // The second microphone is silent: the first passes straight through.
        const unsigned long num = std::min(counts[0], m_capacity);
        // memcpy needs valid pointers even for zero bytes, so an empty block skips it.
        if (num > 0)
        {
            std::memcpy(m_buf, blocks[0], num * sizeof(float));
        }
        m_size = num;
    }
}

unsigned long MixerSource::NumValues() const { return m_size; }

const float* MixerSource::GetValues() const
{
    VANTO_ASSERT(m_buf);
    return m_buf;
}

void MixerSource::forceBuffer()
{
    m_forcePassValues = true;
    updateMainBuffer();
}

// Unequal counts wait unless a mix is forced. Forced with 800 and 640 samples pending, it mixes
// 640 and discards the other 160, because both counts restart at zero.
void MixerSource::updateMainBuffer()
{
    if (!m_forcePassValues && m_micBufSize[0] != m_micBufSize[1])
    {
        // An empty size keeps the reader from taking the previous mix a second time.
        m_size = 0; // keep gathering until both sides meet
        return;
    }
    const unsigned long num = std::min(std::min(m_micBufSize[0], m_micBufSize[1]), m_capacity);
    for (unsigned long i = 0; i < num; ++i)
    {
        // Halving keeps the sum of two full-scale samples within full scale: 1.0 and 0.5 give
        // 0.75.
        m_buf[i] = (s_micBuf[0][i] + s_micBuf[1][i]) * 0.5f;
    }
    m_micBufSize[0] = 0;
    m_micBufSize[1] = 0;
    m_size = num;
    m_forcePassValues = false;
}

} // namespace Audio
