#pragma once

#include "main/audio/AudioFilterSource.h"
#include "main/audio/BandLimit.h"

#include <memory>
#include <vector>

namespace Audio
{

// Drop-sample resampler: keeps every factor-th input sample with a fractional carry. Cheap enough to run on every
// microphone every frame.
class PitchUpSource : public AudioFilterSource
{
public:
    enum class Smoothing
    {
        kNone,      // the kept samples as they came: what lies above the output rate's half folds back
        kBandLimit, // when it slows the stream, the input is low-passed first so nothing folds back
    };

    // factor = input samples per output sample (input rate / output rate).
    PitchUpSource(AudioSource& child, unsigned long capacity, float factor, Smoothing smoothing = Smoothing::kNone);
    ~PitchUpSource() override;

    void Update(float dt) override;
    unsigned long NumValues() const override;
    const float* GetValues() const override;

private:
    // Steps the phase through a block of `count` input samples, calling kept(j, i) for each output sample j, input
    // sample i; returns how many there are.
    template <typename Kept>
    unsigned long Keep(unsigned long count, Kept kept);

    float m_factor;
    unsigned long m_capacity;
    unsigned long m_size;
    float* m_buffer;
    float m_f;                              // phase in input samples, carried between updates
    unsigned long m_shorterSteps;           // the factor's ceiling less one: the fewer input samples a step skips
    float m_shorterStep;                    // the same as a phase
    std::unique_ptr<BandLimit> m_bandLimit; // only when samples are dropped
    std::vector<unsigned long> m_kept;      // with it: the input samples kept from the current block
};

} // namespace Audio
