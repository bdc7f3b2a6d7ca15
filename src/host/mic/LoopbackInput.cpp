#include "host/mic/LoopbackInput.h"

#include <algorithm>
#include <cmath>

#include "host/audio/Audio.h"
#include "host/mic/MicFormat.h"

namespace host
{
namespace
{
static_assert(kMicSampleRate == (unsigned)kAudioSampleRate, "the loopback hears the output sample for sample");

long long Microseconds(double seconds) { return (long long)std::llround(seconds * 1e6); }

// Room for the longest delay and a device's buffer on top.
const size_t kKeptFrames = (size_t)kAudioSampleRate * 3;
}

LoopbackInput::LoopbackInput(const MicSpec& spec, MicrosecondsNow now)
    : m_loopback(std::make_shared<OutputLoopback>(kKeptFrames)), m_now(std::move(now)),
      m_delayFrames((unsigned long long)std::llround((kConsolePathMs + spec.delayMs) * kMicSampleRate / 1000.0)),
      m_noise((float)spec.noise), m_gain((float)spec.gain)
{
    for (const MicSpec::Interval& interval : spec.unplugged)
        m_unplugged.push_back(Interval{Microseconds(interval.from), Microseconds(interval.to)});
}

void LoopbackInput::Listen()
{
    if (AudioStarted())
        Audio().AddLoopback(m_loopback);
}

bool LoopbackInput::IsUnplugged() const
{
    const long long now = m_now();
    return std::any_of(m_unplugged.begin(), m_unplugged.end(),
                       [now](const Interval& interval) { return now >= interval.from && now < interval.to; });
}

// White noise of the asked root mean square: uniform in [-a, a] has an RMS of a / sqrt(3).
float LoopbackInput::NextNoise()
{
    m_noiseState = m_noiseState * 1664525u + 1013904223u;
    const float uniform = (float)(m_noiseState >> 8) / 8388608.0f - 1.0f;
    return uniform * m_noise * std::sqrt(3.0f);
}

bool LoopbackInput::IsPresent()
{
    Listen();
    return !IsUnplugged();
}

bool LoopbackInput::Open(unsigned long keepSamples)
{
    Listen();
    if (IsUnplugged())
        return false;
    // A device just plugged in has nothing buffered yet.
    m_delivered = AudioStarted() ? Audio().FramesMixed() : m_loopback->End();
    m_keep = keepSamples;
    m_open = true;
    return true;
}

bool LoopbackInput::Read(short* out, unsigned long maxSamples, unsigned long& got)
{
    got = 0;
    if (!m_open || IsUnplugged())
    {
        m_open = false;
        return false;
    }
    Listen();
    const unsigned long long end = m_loopback->End();
    if (end > m_delivered + m_keep)
        m_delivered = end - m_keep;
    const unsigned long long count =
        std::min<unsigned long long>(end > m_delivered ? end - m_delivered : 0, maxSamples);
    for (unsigned long long i = 0; i < count; ++i)
    {
        const unsigned long long frame = m_delivered + i;
        const float heard = frame >= m_delayFrames ? m_loopback->At(frame - m_delayFrames) * m_gain : 0.0f;
        const float sample = heard + (m_noise > 0.0f ? NextNoise() : 0.0f);
        out[i] = (short)std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
    }
    m_delivered += count;
    got = (unsigned long)count;
    return true;
}

void LoopbackInput::Close() { m_open = false; }
}
