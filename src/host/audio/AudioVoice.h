#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace host
{
constexpr int kAudioSampleRate = 48000;
constexpr int kAudioChannels = 2;

// One stream of 48 kHz stereo frames: a producer feeds it by position on its timeline, the mixer plays it.
// The play position moves on through gaps (silence), so a late producer never pushes the sound out of step
// with whatever follows the position; a producer that would rather have its sound wait sets a frame the position
// stands at (SetPlayLimit).
class AudioVoice
{
public:
    static constexpr uint64_t kNoPlayLimit = UINT64_MAX;

    explicit AudioVoice(size_t capacityFrames);

    // Takes interleaved frames that belong at startFrame of the timeline. Frames already played are dropped,
    // frames beyond the room left are refused. Answers how many of the count were used up (dropped or stored).
    size_t Push(const float* frames, size_t count, uint64_t startFrame);
    // Forgets everything fed and plays on from position (a seek).
    void Restart(uint64_t position);

    void SetGain(float gain);
    float Gain() const;
    void SetPaused(bool paused);
    bool Paused() const;

    // The position stands at frame until the limit is moved on (kNoPlayLimit: it never stands).
    void SetPlayLimit(uint64_t frame);
    // Playing, and standing at the limit.
    bool StandsAtLimit() const;

    // Frames played so far on the timeline.
    uint64_t Position() const;
    // The end of what has been fed.
    uint64_t FedUpTo() const;

    // Mixer side: adds this voice's next frames into out (interleaved stereo).
    void MixInto(float* out, size_t frames);

private:
    mutable std::mutex m_mutex;
    std::vector<float> m_ring;
    size_t m_capacityFrames;
    uint64_t m_readFrame = 0;
    uint64_t m_writeFrame = 0;
    float m_gain = 1.0f;
    bool m_paused = true;
    uint64_t m_playLimit = kNoPlayLimit;
};
}
