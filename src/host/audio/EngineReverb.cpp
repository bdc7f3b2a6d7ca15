#include "host/audio/EngineDelayLine.h"
#include "host/audio/EngineEffects.h"

#include <algorithm>
#include <cmath>

namespace FMOD
{
namespace
{
// Comb and all-pass lengths in frames at 48 kHz, spread so their echoes do not line up.
constexpr size_t kCombFrames[] = {1693, 1759, 1623, 1547};
constexpr size_t kAllPassFrames[] = {605, 240};
constexpr float kMaxPreDelaySeconds = 0.4f;

// Millibels to a gain.
float FromMb(float mb) { return std::pow(10.0f, mb / 2000.0f); }

// A room after the usual listener-reverb parameters: dry level, room, room HF (mB), room roll-off, decay time
// (s), decay HF ratio, reflections level (mB) and delay (s), reverb level (mB) and delay (s), diffusion and
// density (%), HF reference, room LF, LF reference. One early reflection and a late tail of four damped combs
// and two all-passes, fed from both speakers and heard on both. Roll-off and the LF and reference values have
// no part in a room that is not placed in space.
class Reverb : public EffectProcessor
{
public:
    explicit Reverb(float rate)
        : m_rate(rate), m_preDelay(static_cast<size_t>(kMaxPreDelaySeconds * rate)), m_scale(rate / 48000.0f)
    {
        for (size_t i = 0; i < 4; ++i)
            m_combs[i].line.assign(static_cast<size_t>(kCombFrames[i] * m_scale), 0.0f);
        for (size_t i = 0; i < 2; ++i)
            m_allPasses[i].line.assign(static_cast<size_t>(kAllPassFrames[i] * m_scale), 0.0f);
    }

    void Process(float* buffer, size_t frames, const float* p) override
    {
        const float dry = FromMb(std::clamp(p[0], -10000.0f, 0.0f));
        const float room = FromMb(std::clamp(p[1], -10000.0f, 0.0f));
        const float roomHF = FromMb(std::clamp(p[2], -10000.0f, 0.0f));
        const float decay = std::clamp(p[4], 0.1f, 20.0f);
        const float hfRatio = std::clamp(p[5], 0.1f, 2.0f);
        const float reflections = room * FromMb(std::clamp(p[6], -10000.0f, 1000.0f));
        const float reflectionsAgo = std::clamp(p[7], 0.0f, 0.3f) * m_rate;
        const float late = room * FromMb(std::clamp(p[8], -10000.0f, 2000.0f));
        const float lateAgo = reflectionsAgo + std::clamp(p[9], 0.0f, 0.1f) * m_rate;
        const float diffusion = 0.7f * std::clamp(p[10], 0.0f, 100.0f) / 100.0f;
        // Room HF dulls everything the room sends back; a lower HF ratio dulls the tail more with every pass.
        const float tone = 1.0f - roomHF;
        const float damping = std::clamp(0.5f - 0.25f * hfRatio, 0.0f, 0.45f);
        for (Comb& comb : m_combs)
        {
            // Each comb falls by 60 dB over the decay time.
            comb.feedback = std::pow(10.0f, -3.0f * static_cast<float>(comb.line.size()) / (decay * m_rate));
            comb.inputGain = std::sqrt(1.0f - comb.feedback * comb.feedback);
            comb.damping = damping;
        }
        for (size_t i = 0; i < frames; ++i)
        {
            float* frame = buffer + i * 2;
            m_preDelay.Write(frame[0], frame[1]);
            float early = 0.5f * (m_preDelay.Read(reflectionsAgo, 0) + m_preDelay.Read(reflectionsAgo, 1));
            float in = 0.5f * (m_preDelay.Read(lateAgo, 0) + m_preDelay.Read(lateAgo, 1));
            m_tone += (1.0f - tone) * (in - m_tone);
            in = m_tone;
            float tail = 0.0f;
            for (Comb& comb : m_combs)
                tail += comb.Step(in);
            tail *= 0.5f;
            for (AllPass& pass : m_allPasses)
                tail = pass.Step(tail, diffusion);
            float wet = reflections * early + late * tail;
            frame[0] = dry * frame[0] + wet;
            frame[1] = dry * frame[1] + wet;
        }
    }

private:
    struct Comb
    {
        std::vector<float> line;
        size_t at = 0;
        float feedback = 0.0f, inputGain = 1.0f, damping = 0.0f, low = 0.0f;
        float Step(float in)
        {
            float out = line[at];
            low = out + (low - out) * damping;
            line[at] = in * inputGain + low * feedback;
            at = at + 1 == line.size() ? 0 : at + 1;
            return out;
        }
    };
    struct AllPass
    {
        std::vector<float> line;
        size_t at = 0;
        float Step(float in, float gain)
        {
            float held = line[at];
            float out = held - gain * in;
            line[at] = in + gain * out;
            at = at + 1 == line.size() ? 0 : at + 1;
            return out;
        }
    };

    float m_rate;
    DelayLine m_preDelay;
    float m_scale;
    Comb m_combs[4];
    AllPass m_allPasses[2];
    float m_tone = 0.0f;
};
}

std::unique_ptr<EffectProcessor> MakeReverb(float sampleRate) { return std::make_unique<Reverb>(sampleRate); }
}
