#include "host/audio/EngineEffects.h"

#include <SoundTouch.h>

#include <algorithm>
#include <cmath>

namespace FMOD
{
namespace
{
// Output waits until this much shifted sound is ready, so the shifter's uneven output never runs dry mid-block.
constexpr unsigned kLeadFrames = 2048;

// Parameters: pitch ratio (0.5 to 2), FFT size (the shifter sizes its own windows; kept for the unit's shape).
class PitchShift : public EffectProcessor
{
public:
    explicit PitchShift(float rate)
    {
        m_shifter.setSampleRate(static_cast<unsigned>(rate));
        m_shifter.setChannels(2);
        m_shifter.setSetting(SETTING_USE_QUICKSEEK, 1);
    }
    void Process(float* buffer, size_t frames, const float* p) override
    {
        const float pitch = std::clamp(p[0], 0.5f, 2.0f);
        if (pitch != m_pitch)
        {
            m_pitch = pitch;
            m_shifter.setPitch(pitch);
        }
        m_shifter.putSamples(buffer, static_cast<unsigned>(frames));
        if (!m_flowing)
            m_flowing = m_shifter.numSamples() >= kLeadFrames + frames;
        unsigned got = m_flowing ? m_shifter.receiveSamples(buffer, static_cast<unsigned>(frames)) : 0;
        std::fill(buffer + got * 2, buffer + frames * 2, 0.0f);
        // The shifted sound keeps the input's pace, so every frame taken in and not yet given out is one of delay.
        m_held += frames - got;
    }
    size_t LatencyFrames() const override { return m_held; }

private:
    soundtouch::SoundTouch m_shifter;
    float m_pitch = 0.0f;
    bool m_flowing = false;
    size_t m_held = 0;
};
}

std::unique_ptr<EffectProcessor> MakePitchShift(float sampleRate) { return std::make_unique<PitchShift>(sampleRate); }
}
