/*
 * Runs the low-pass, high-pass and parametric equaliser units through one kind of second-order
 * filter. For each block the parameters are compared with those last used, and the coefficients
 * are worked out anew only when they differ. The samples are then filtered in place, with a
 * history per speaker that carries over between blocks and through a change of coefficients.
 */
#include "host/audio/EngineEffects.h"
#include "host/audio/EngineTypes.h"

#include <algorithm>
#include <cmath>

namespace FMOD
{
namespace
{
constexpr float kPi = 3.14159265f;

// One second-order section per speaker, coefficients after the audio cookbook's formulas.
class Biquad : public EffectProcessor
{
public:
    Biquad(int type, float sampleRate) : m_type(type), m_rate(sampleRate) {}

    void Process(float* buffer, size_t frames, const float* parameters) override
    {
        // Three values are compared for every type, so the array must hold three even where the
        // type uses two.
        if (!std::equal(parameters, parameters + 3, m_seen))
        {
            std::copy_n(parameters, 3, m_seen);
            Design(parameters);
        }
        for (size_t i = 0; i < frames; ++i)
            for (int c = 0; c < 2; ++c)
            {
                float x = buffer[i * 2 + c];
                State& s = m_state[c];
                float y = m_b0 * x + m_b1 * s.x1 + m_b2 * s.x2 - m_a1 * s.y1 - m_a2 * s.y2;
                s.x2 = s.x1;
                s.x1 = x;
                s.y2 = s.y1;
                s.y1 = y;
                buffer[i * 2 + c] = y;
            }
    }

private:
    struct State
    {
        float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    };

    void Design(const float* p)
    {
        // Kept below half the output rate (23520 Hz at 48000), so w lies between 0 and pi and sinw
        // stays above 0 for the division below.
        const float nyquist = m_rate * 0.49f;
        const float w = 2.0f * kPi * std::clamp(p[0], 1.0f, nyquist) / m_rate;
        const float cosw = std::cos(w), sinw = std::sin(w);
        float b0, b1, b2, a0, a1, a2;
        if (m_type == kDspTypeParamEQ)
        {
            // Gain is linear; bandwidth in octaves around the centre.
            const float gain = std::sqrt(std::clamp(p[2], 0.05f, 3.0f));
            const float octaves = std::clamp(p[1], 0.2f, 5.0f);
            const float alpha = sinw * std::sinh(std::log(2.0f) / 2.0f * octaves * w / sinw);
            // The root acts in both b and a, so the centre is scaled by its square: a parameter of
            // 2.25 gives 1.5 here and 2.25 there. At 1 both sides match and the sound is
            // unchanged.
            b0 = 1 + alpha * gain;
            b1 = -2 * cosw;
            b2 = 1 - alpha * gain;
            a0 = 1 + alpha / gain;
            a1 = -2 * cosw;
            a2 = 1 - alpha / gain;
        }
        else
        {
            // Resonance 1 is a flat (Butterworth) corner; below 1 counts as 1.
            const float q = 0.70710678f * std::clamp(p[1], 1.0f, 10.0f);
            const float alpha = sinw / (2.0f * q);
            const bool low = m_type == kDspTypeLowpass;
            b1 = low ? 1 - cosw : -(1 + cosw);
            b0 = b2 = low ? b1 / 2 : -b1 / 2;
            a0 = 1 + alpha;
            a1 = -2 * cosw;
            a2 = 1 - alpha;
        }
        // Scaling by a0 once here spares Process a division per sample.
        m_b0 = b0 / a0;
        m_b1 = b1 / a0;
        m_b2 = b2 / a0;
        m_a1 = a1 / a0;
        m_a2 = a2 / a0;
    }

    int m_type;
    float m_rate;
    // Differs from the units' defaults, so the first block with those designs the filter.
    float m_seen[3] = {-1.0f, -1.0f, -1.0f};
    float m_b0 = 1, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    State m_state[2];
};
}

std::unique_ptr<EffectProcessor> MakeFilter(int type, float sampleRate)
{
    return std::make_unique<Biquad>(type, sampleRate);
}
}
