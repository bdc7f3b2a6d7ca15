/*
 * Serves a loaded recording as consecutive blocks: Load and Rewind leave an empty block at the
 * start, and Deliver moves the block on, clamped to the samples left.
 */
#include "FrameFedMic.h"

#include <algorithm>

namespace pitchscan
{

void FrameFedMic::Load(std::vector<float> samples, unsigned int sampleRate)
{
    m_samples = std::move(samples);
    m_sampleRate = sampleRate;
    Rewind();
}

void FrameFedMic::Rewind()
{
    m_next = 0;
    m_blockStart = 0;
    m_blockSize = 0;
}

void FrameFedMic::Deliver(unsigned long count)
{
    m_blockStart = std::min<unsigned long>(m_next, m_samples.size());
    m_blockSize = std::min<unsigned long>(count, m_samples.size() - m_blockStart);
    m_next = m_blockStart + m_blockSize;
}

} // namespace pitchscan
