/*
 * Keeps the newest output as mono in a ring indexed by absolute frame number, with m_begin and
 * m_end bounding what Read may return.
 */
#include "host/audio/OutputLoopback.h"

#include "host/audio/AudioVoice.h"

#include <algorithm>

namespace host
{
// At least one slot, since the ring's size is a divisor.
OutputLoopback::OutputLoopback(size_t keepFrames) : m_ring(std::max<size_t>(keepFrames, 1), 0.0f) {}

void OutputLoopback::Write(const float* interleaved, size_t frames, uint64_t first)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_end == 0 || first != m_end)
        m_begin = first; // the first block, or a gap: nothing before it is known
    for (size_t i = 0; i < frames; ++i)
    {
        float sum = 0.0f;
        for (size_t channel = 0; channel < kAudioChannels; ++channel)
            sum += interleaved[i * kAudioChannels + channel];
        m_ring[(first + i) % m_ring.size()] = sum / kAudioChannels;
    }
    m_end = first + frames;
    // With 100 slots and m_end at 250, frames before 150 are overwritten, so m_begin becomes at
    // least 150.
    m_begin = std::max(m_begin, m_end > m_ring.size() ? m_end - m_ring.size() : 0);
}

uint64_t OutputLoopback::End() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_end;
}

float OutputLoopback::At(uint64_t frame) const
{
    float value = 0.0f;
    // Read takes the lock; holding it here too would deadlock.
    Read(frame, 1, &value);
    return value;
}

void OutputLoopback::Read(uint64_t first, size_t count, float* out) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (size_t i = 0; i < count; ++i)
    {
        const uint64_t frame = first + i;
        out[i] = frame < m_begin || frame >= m_end ? 0.0f : m_ring[frame % m_ring.size()];
    }
}
}
