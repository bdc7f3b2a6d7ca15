#pragma once

#include "main/audio/AudioFilterSource.h"

namespace Audio
{

// Averages two microphones for the voice recorder. Samples wait in two shared pending buffers
// until both microphones have delivered the same number, so only one mixer may exist at a time.
class MixerSource : public AudioFilterSource
{
public:
    static constexpr unsigned long kBufferSamples = 0x20000;

    // The capacity argument is ignored: the output always holds kBufferSamples.
    MixerSource(AudioSource& first, AudioSource& second, unsigned long capacity);
    ~MixerSource() override;

    // Takes the two pending buffers once; must run before the first mixer is built.
    static void MixerBufferInit();

    void Update(float dt) override;
    unsigned long NumValues() const override;
    const float* GetValues() const override;

    // Mixes whatever is pending now, so the last samples of a song reach the recorder.
    void forceBuffer();
    // Off, the first microphone passes straight through (one singer).
    void SetMic2Enabled(bool enabled) { m_mic2Enabled = enabled; }

private:
    void updateMainBuffer();

    AudioSource& m_child2;
    float* m_buf;
    unsigned long m_capacity;
    unsigned long m_size;
    bool m_mic2Enabled;
    bool m_forcePassValues;
    unsigned long m_micBufSize[2]; // keeps counting past the buffer end while samples drop

    static float* s_micBuf[2];
};

} // namespace Audio
