/*
 * Buffers one stereo source in a ring addressed by absolute frame number, so frame f lives in slot
 * f % m_capacityFrames. Push stores frames ahead of the read position, and MixInto adds them to
 * the output and moves that position on. A mutex lets feeder and mixer run on different threads.
 */
#include "host/audio/AudioVoice.h"

#include <algorithm>

namespace host
{
// The capacity must be above zero, as slots are found by taking the remainder by it.
AudioVoice::AudioVoice(size_t capacityFrames)
    : m_ring(capacityFrames * kAudioChannels, 0.0f), m_capacityFrames(capacityFrames)
{
}

// Returns the frames dealt with, late ones included, so a feeder can continue from there. With the
// read position at 100, 30 frames starting at 90 skip 10, store 20 and return 30.
size_t AudioVoice::Push(const float* frames, size_t count, uint64_t startFrame)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    size_t skip = 0;
    if (startFrame < m_readFrame)
        skip = static_cast<size_t>(std::min<uint64_t>(count, m_readFrame - startFrame));
    uint64_t first = startFrame + skip;
    // A gap before the new frames plays as silence.
    if (first > m_writeFrame)
    {
        // The gap's slots still hold old samples, which would be heard if they were not zeroed.
        for (uint64_t f = std::max(m_writeFrame, m_readFrame); f < first && f < m_readFrame + m_capacityFrames; ++f)
        {
            size_t at = static_cast<size_t>(f % m_capacityFrames) * kAudioChannels;
            std::fill(m_ring.begin() + at, m_ring.begin() + at + kAudioChannels, 0.0f);
        }
    }
    // A frame at or past this point would overwrite one not yet played, so storing stops there and
    // the return value falls short of count.
    uint64_t room = m_readFrame + m_capacityFrames;
    size_t stored = 0;
    for (size_t i = skip; i < count; ++i)
    {
        uint64_t f = startFrame + i;
        if (f >= room)
            break;
        size_t at = static_cast<size_t>(f % m_capacityFrames) * kAudioChannels;
        for (int c = 0; c < kAudioChannels; ++c)
            m_ring[at + c] = frames[i * kAudioChannels + c];
        ++stored;
    }
    if (stored > 0)
        m_writeFrame = std::max(m_writeFrame, first + stored);
    return skip + stored;
}

// Making both positions equal discards what was buffered without clearing the ring; gain, pause
// and play limit stay.
void AudioVoice::Restart(uint64_t position)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_readFrame = position;
    m_writeFrame = position;
}

void AudioVoice::SetGain(float gain)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_gain = gain;
}

float AudioVoice::Gain() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_gain;
}

void AudioVoice::SetPaused(bool paused)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_paused = paused;
}

bool AudioVoice::Paused() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_paused;
}

void AudioVoice::SetPlayLimit(uint64_t frame)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_playLimit = frame;
}

bool AudioVoice::StandsAtLimit() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_paused && m_readFrame >= m_playLimit;
}

uint64_t AudioVoice::Position() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_readFrame;
}

uint64_t AudioVoice::FedUpTo() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_writeFrame;
}

void AudioVoice::MixInto(float* out, size_t frames)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_paused)
        return;
    // The read position moves on even when no data is there, so an underrun is silence and frames
    // arriving late for it are skipped by Push.
    for (size_t i = 0; i < frames && m_readFrame < m_playLimit; ++i, ++m_readFrame)
    {
        if (m_readFrame >= m_writeFrame)
            continue;
        size_t at = static_cast<size_t>(m_readFrame % m_capacityFrames) * kAudioChannels;
        for (int c = 0; c < kAudioChannels; ++c)
            out[i * kAudioChannels + c] += m_ring[at + c] * m_gain;
    }
    // After an underrun this brings the write position back up, so it is never behind the read
    // position.
    m_writeFrame = std::max(m_writeFrame, m_readFrame);
}
}
