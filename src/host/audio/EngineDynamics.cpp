#include "host/audio/EngineEffects.h"
#include "host/audio/EngineTypes.h"

#include <algorithm>
#include <cmath>

namespace FMOD
{
namespace
{
// Coefficient of a one-pole follower that covers most of the way in this many milliseconds.
float Follow(float ms, float rate) { return std::exp(-1.0f / (std::max(ms, 0.01f) / 1000.0f * rate)); }

float FromDb(float db) { return std::pow(10.0f, db / 20.0f); }

// Parameters: threshold dB, attack ms, release ms, make-up gain dB. A level above the threshold is brought
// down to it, at the speed of the attack; the release lets the gain back up.
class Compressor : public EffectProcessor
{
public:
    explicit Compressor(float rate) : m_rate(rate) {}
    void Process(float* buffer, size_t frames, const float* p) override
    {
        const float threshold = FromDb(std::clamp(p[0], -60.0f, 0.0f));
        const float attack = Follow(std::clamp(p[1], 10.0f, 200.0f), m_rate);
        const float release = Follow(std::clamp(p[2], 20.0f, 1000.0f), m_rate);
        const float makeup = FromDb(std::clamp(p[3], 0.0f, 30.0f));
        for (size_t i = 0; i < frames; ++i)
        {
            float* frame = buffer + i * 2;
            float level = std::max(std::fabs(frame[0]), std::fabs(frame[1]));
            float coefficient = level > m_envelope ? attack : release;
            m_envelope = level + (m_envelope - level) * coefficient;
            float gain = m_envelope > threshold ? threshold / m_envelope : 1.0f;
            frame[0] *= gain * makeup;
            frame[1] *= gain * makeup;
        }
    }

private:
    float m_rate;
    float m_envelope = 0.0f;
};

// Parameters: fade time ms, threshold, largest amplification. Lifts the signal towards full scale by the
// loudest recent peak; quieter than the threshold counts as the threshold, so silence is not blown up.
class Normalize : public EffectProcessor
{
public:
    explicit Normalize(float rate) : m_rate(rate) {}
    void Process(float* buffer, size_t frames, const float* p) override
    {
        const float fade = Follow(std::clamp(p[0], 0.0f, 20000.0f), m_rate);
        const float least = std::clamp(p[1], 0.0f, 1.0f);
        const float most = std::clamp(p[2], 1.0f, 100000.0f);
        for (size_t i = 0; i < frames; ++i)
        {
            float* frame = buffer + i * 2;
            m_peak = std::max(std::max(std::fabs(frame[0]), std::fabs(frame[1])), m_peak * fade);
            float target = std::min(most, 1.0f / std::max({m_peak, least, 1e-6f}));
            // Down at once so a sudden peak never clips; up again over the fade time.
            m_gain = target < m_gain ? target : target + (m_gain - target) * fade;
            frame[0] *= m_gain;
            frame[1] *= m_gain;
        }
    }

private:
    float m_rate;
    float m_peak = 0.0f;
    float m_gain = 1.0f;
};
}

std::unique_ptr<EffectProcessor> MakeDynamics(int type, float sampleRate)
{
    if (type == kDspTypeCompressor)
        return std::make_unique<Compressor>(sampleRate);
    return std::make_unique<Normalize>(sampleRate);
}
}
