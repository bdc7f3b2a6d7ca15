#pragma once

#include "main/microphone/NewMic.h"

#include <vector>

namespace pitchscan
{

// A microphone fed from a recording: each frame it delivers the next slice of samples, as a
// capture device delivers what arrived since the previous frame.
class FrameFedMic : public Audio::NewMic
{
public:
    // Starts over on a new recording.
    void Load(std::vector<float> samples, unsigned int sampleRate);
    // Starts the same recording over.
    void Rewind();

    // Makes the next `count` samples (fewer at the end) this frame's block.
    void Deliver(unsigned long count);
    bool Finished() const { return m_next >= m_samples.size(); }

    void Update(float) override {}
    unsigned long NumValues() const override { return m_blockSize; }
    const float* GetValues() const override { return m_samples.data() + m_blockStart; }
    void SetPlayback(bool playback) override { m_playback = playback; }
    bool GetPlayback() const override { return m_playback; }
    unsigned int GetSampleRate() const override { return m_sampleRate; }
    bool IsConnected() const override { return true; }
    void TryConnect() override {}
    void SetVolume(float volume) override { m_volume = volume; }
    float GetVolume() const override { return m_volume; }

private:
    std::vector<float> m_samples;
    unsigned int m_sampleRate = 48000;
    unsigned long m_next = 0;
    unsigned long m_blockStart = 0;
    unsigned long m_blockSize = 0;
    bool m_playback = false;
    float m_volume = 1.0f;
};

} // namespace pitchscan
