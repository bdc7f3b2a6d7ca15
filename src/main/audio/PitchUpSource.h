#pragma once

#include "main/audio/AudioFilterSource.h"

namespace Audio
{

// Drop-sample resampler: keeps every factor-th input sample with a fractional carry and no
// smoothing. Cheap enough to run on every microphone every frame.
class PitchUpSource : public AudioFilterSource
{
public:
    // factor = input samples per output sample (input rate / output rate).
    PitchUpSource(AudioSource& child, unsigned long capacity, float factor);
    ~PitchUpSource() override;

    void Update(float dt) override;
    unsigned long NumValues() const override;
    const float* GetValues() const override;

private:
    float m_factor;
    unsigned long m_capacity;
    unsigned long m_size;
    float* m_buffer;
    float m_f; // phase in input samples, carried between updates
};

} // namespace Audio
