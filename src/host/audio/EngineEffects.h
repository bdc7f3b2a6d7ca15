#pragma once

#include <cstddef>
#include <memory>

namespace FMOD
{
// What an effect unit does to its mixed input each block: stereo interleaved, in place, at the output rate.
// Parameters are the unit's current values, read under the system's lock; a unit picks up changes itself.
class EffectProcessor
{
public:
    virtual ~EffectProcessor() = default;
    virtual void Process(float* buffer, size_t frames, const float* parameters) = 0;
    // How far behind its input the unit's output now runs, in frames; the same for every block it passes on.
    virtual size_t LatencyFrames() const { return 0; }
};

// False for a type the engine does not build.
bool EffectTypeKnown(int type);
// The unit's starting parameters; the rest stay 0.
void EffectDefaults(int type, float* parameters, size_t count);
// The processor of an effect type; none for the mixer, which only sums.
std::unique_ptr<EffectProcessor> MakeEffectProcessor(int type, float sampleRate);

// Each family of units, in its own file.
std::unique_ptr<EffectProcessor> MakeFilter(int type, float sampleRate);
std::unique_ptr<EffectProcessor> MakeDelayEffect(int type, float sampleRate);
std::unique_ptr<EffectProcessor> MakeDynamics(int type, float sampleRate);
std::unique_ptr<EffectProcessor> MakeReverb(float sampleRate);
std::unique_ptr<EffectProcessor> MakePitchShift(float sampleRate);
}
