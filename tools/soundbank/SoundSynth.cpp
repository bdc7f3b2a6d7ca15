#include "SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kTwoPi = 6.283185307179586;

// Deterministic noise, so the bank is the same on every build.
class Noise
{
public:
    double Next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return static_cast<double>(m_state >> 8) / 8388608.0 - 1.0;
    }

private:
    uint32_t m_state = 12345;
};

// Short ramps at both ends keep the edges free of clicks of their own.
double Envelope(double t, double seconds) { return std::min({1.0, t / 0.005, (seconds - t) / 0.010}); }

unsigned RateOf(const std::string& kind)
{
    // Different rates, so every bank exercises the mixer's resampling.
    if (kind == "chime")
        return 44100;
    if (kind == "whoosh")
        return 22050;
    if (kind == "loop")
        return 24000;
    return 32000;
}
}

double DefaultLevelDb(const std::string& kind)
{
    // The menus' music plays at about -24 dB RMS: a sound that comes and goes sits a little above it, a loop that
    // goes on under it a little below.
    return kind == "loop" ? -27.0 : -21.0;
}

bool SynthesiseSound(const std::string& kind, double pitchHz, double seconds, double levelDb, SynthSound& out)
{
    if (!(pitchHz >= 20.0 && pitchHz <= 8000.0) || !(seconds >= 0.02 && seconds <= 10.0) ||
        !(levelDb >= -60.0 && levelDb <= -6.0))
        return false;
    out.rate = RateOf(kind);
    size_t count = static_cast<size_t>(std::lround(seconds * out.rate));
    std::vector<double> wave(count, 0.0);
    Noise noise;
    double smooth = 0.0;
    double loopCycles = std::round(pitchHz * seconds);
    double power = 0.0;
    for (size_t i = 0; i < count; ++i)
    {
        double t = static_cast<double>(i) / out.rate;
        double tone = std::sin(kTwoPi * pitchHz * t);
        double env = Envelope(t, seconds);
        double v;
        if (kind == "click")
            v = 0.8 * tone * env + (t < 0.002 ? 0.3 * noise.Next() : 0.0);
        else if (kind == "chime")
            v = (0.7 * tone + 0.15 * std::sin(kTwoPi * 2.76 * pitchHz * t) +
                 0.08 * std::sin(kTwoPi * 5.4 * pitchHz * t)) *
                env * (1.0 - 0.5 * t / seconds);
        else if (kind == "whoosh")
        {
            smooth += 0.05 * (noise.Next() - smooth);
            v = (0.6 * tone + 0.6 * smooth) * env * (0.5 + 0.5 * std::sin(kTwoPi * 0.5 * t / seconds));
        }
        else if (kind == "cheer")
            v = (0.5 * tone + 0.2 * noise.Next() * (0.7 + 0.3 * std::sin(kTwoPi * 4.0 * t))) * env;
        else if (kind == "loop")
            v = 0.6 * std::sin(kTwoPi * loopCycles * static_cast<double>(i) / static_cast<double>(count));
        else
            return false;
        wave[i] = v;
        power += v * v;
    }
    // Each sound is scaled to its level over its whole length, whatever its shape.
    const double gain = std::pow(10.0, levelDb / 20.0) / std::sqrt(power / static_cast<double>(count));
    out.pcm.resize(count);
    for (size_t i = 0; i < count; ++i)
        out.pcm[i] = static_cast<int16_t>(std::lround(std::clamp(gain * wave[i], -1.0, 1.0) * 32767.0));
    return true;
}
