#include "host/audio/EngineDelayLine.h"
#include "host/audio/EngineEffects.h"
#include "host/audio/EngineTypes.h"

#include <algorithm>
#include <cmath>

namespace FMOD
{
namespace
{
constexpr float kTwoPi = 6.28318531f;
constexpr float kEchoMaxMs = 5000.0f;
constexpr float kFlangeMaxMs = 10.0f;
constexpr float kChorusMaxMs = 100.0f;

// Parameters: delay ms, decay ratio (each repeat's share of the one before), -, dry, wet.
class Echo : public EffectProcessor
{
public:
    explicit Echo(float rate) : m_rate(rate), m_line(static_cast<size_t>(kEchoMaxMs / 1000.0f * rate)) {}
    void Process(float* buffer, size_t frames, const float* p) override
    {
        const float delay = std::clamp(p[0], 10.0f, kEchoMaxMs) / 1000.0f * m_rate;
        const float decay = std::clamp(p[1], 0.0f, 1.0f), dry = p[3], wet = p[4];
        for (size_t i = 0; i < frames; ++i)
        {
            float* frame = buffer + i * 2;
            // The line holds the input plus its repeats, so one read gives every echo.
            float left = m_line.Read(delay - 1.0f, 0), right = m_line.Read(delay - 1.0f, 1);
            m_line.Write(frame[0] + decay * left, frame[1] + decay * right);
            frame[0] = dry * frame[0] + wet * left;
            frame[1] = dry * frame[1] + wet * right;
        }
    }

private:
    float m_rate;
    DelayLine m_line;
};

// A delay line whose reading point a slow wave swings; m_phase runs from 0 to 1 each turn.
class Modulated : public EffectProcessor
{
protected:
    Modulated(float rate, float longestMs) : m_rate(rate), m_line(static_cast<size_t>(longestMs / 1000.0f * rate)) {}
    void Turn(float step)
    {
        m_phase += step;
        m_phase -= std::floor(m_phase);
    }

    float m_rate;
    DelayLine m_line;
    float m_phase = 0.0f;
};

// Parameters: dry, wet, depth (share of the 10 ms sweep), rate Hz.
class Flange : public Modulated
{
public:
    explicit Flange(float rate) : Modulated(rate, kFlangeMaxMs) {}
    void Process(float* buffer, size_t frames, const float* p) override
    {
        const float dry = p[0], wet = p[1];
        const float sweep = std::clamp(p[2], 0.01f, 1.0f) * kFlangeMaxMs / 1000.0f * m_rate;
        const float step = std::clamp(p[3], 0.0f, 20.0f) / m_rate;
        for (size_t i = 0; i < frames; ++i)
        {
            float* frame = buffer + i * 2;
            m_line.Write(frame[0], frame[1]);
            float ago = sweep * 0.5f * (1.0f - std::cos(kTwoPi * m_phase));
            frame[0] = dry * frame[0] + wet * m_line.Read(ago, 0);
            frame[1] = dry * frame[1] + wet * m_line.Read(ago, 1);
            Turn(step);
        }
    }
};

// Parameters: dry, three wet taps, delay ms, modulation rate Hz, depth (share of the delay), feedback.
// The taps swing a third of a turn apart.
class Chorus : public Modulated
{
public:
    explicit Chorus(float rate) : Modulated(rate, 2.0f * kChorusMaxMs) {}
    void Process(float* buffer, size_t frames, const float* p) override
    {
        const float dry = p[0];
        const float delay = std::clamp(p[4], 0.1f, kChorusMaxMs) / 1000.0f * m_rate;
        const float step = std::clamp(p[5], 0.0f, 20.0f) / m_rate;
        const float depth = std::clamp(p[6], 0.0f, 1.0f), feedback = std::clamp(p[7], 0.0f, 0.95f);
        for (size_t i = 0; i < frames; ++i)
        {
            float* frame = buffer + i * 2;
            float taps[2] = {0.0f, 0.0f};
            float first[2] = {0.0f, 0.0f};
            for (int tap = 0; tap < 3; ++tap)
            {
                // Read before this frame is written: the newest frame in the line is one ago.
                float ago = delay * (1.0f + depth * std::sin(kTwoPi * (m_phase + tap / 3.0f))) - 1.0f;
                for (int c = 0; c < 2; ++c)
                {
                    float heard = m_line.Read(ago, c);
                    taps[c] += p[1 + tap] * heard;
                    if (tap == 0)
                        first[c] = heard;
                }
            }
            m_line.Write(frame[0] + feedback * first[0], frame[1] + feedback * first[1]);
            frame[0] = dry * frame[0] + taps[0];
            frame[1] = dry * frame[1] + taps[1];
            Turn(step);
        }
    }
};
}

std::unique_ptr<EffectProcessor> MakeDelayEffect(int type, float sampleRate)
{
    if (type == kDspTypeEcho)
        return std::make_unique<Echo>(sampleRate);
    if (type == kDspTypeFlange)
        return std::make_unique<Flange>(sampleRate);
    return std::make_unique<Chorus>(sampleRate);
}
}
