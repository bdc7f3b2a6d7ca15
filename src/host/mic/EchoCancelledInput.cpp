#include "host/mic/EchoCancelledInput.h"

#include <algorithm>
#include <cmath>

#include "host/audio/Audio.h"
#include "host/mic/MicFormat.h"

namespace host
{
namespace
{
// A device's reads jitter by a block or two against the output's; a microphone further off than this (a stall, a
// song's pause holding a fed one) is matched to the output afresh.
const uint64_t kReplaceFrames = MicSamplesForMilliseconds(40);

uint64_t Distance(uint64_t a, uint64_t b) { return a > b ? a - b : b - a; }
}

EchoCancelledInput::EchoCancelledInput(std::unique_ptr<MicInput> inner, const EchoReference& reference)
    : m_inner(std::move(inner)), m_reference(reference), m_played(EchoCanceller::kFrameSamples),
      m_playedShorts(EchoCanceller::kFrameSamples)
{
    m_heard.reserve(EchoCanceller::kFrameSamples);
}

bool EchoCancelledInput::IsPresent() { return m_inner->IsPresent(); }

bool EchoCancelledInput::Open(unsigned long keepSamples)
{
    if (!m_inner->Open(keepSamples))
        return false;
    // A device plugged in again starts on a frame of its own; the room it is in is still the one learnt.
    m_keep = keepSamples;
    m_heard.clear();
    m_ready.clear();
    m_placed = false;
    return true;
}

void EchoCancelledInput::Close() { m_inner->Close(); }

void EchoCancelledInput::StartSong(const std::function<long long()>& songMicroseconds)
{
    m_inner->StartSong(songMicroseconds);
}

void EchoCancelledInput::EndSong() { m_inner->EndSong(); }

void EchoCancelledInput::Place(unsigned long arrived)
{
    const uint64_t waiting = m_heard.size() + arrived;
    const uint64_t counted = m_next + waiting;
    const uint64_t mixed = AudioStarted() ? Audio().FramesMixed() : counted;
    if (!m_placed || Distance(counted, mixed) > kReplaceFrames)
    {
        m_next = mixed > waiting ? mixed - waiting : 0;
        m_placed = true;
    }
}

void EchoCancelledInput::CancelFrame()
{
    const size_t n = EchoCanceller::kFrameSamples;
    const uint64_t back = MicSamplesForMilliseconds(kConsolePathMs + m_reference.delayMs - EchoCanceller::kLeadMs);
    std::fill(m_played.begin(), m_played.end(), 0.0f);
    if (m_next + n > back)
    {
        const uint64_t skipped = m_next >= back ? 0 : back - m_next;
        m_reference.output->Read(m_next + skipped - back, n - skipped, m_played.data() + skipped);
    }
    for (size_t i = 0; i < n; ++i)
        m_playedShorts[i] = (short)std::lround(std::clamp(m_played[i], -1.0f, 1.0f) * 32767.0f);
    const size_t at = m_ready.size();
    m_ready.resize(at + n);
    // While the output is to be heard the filter still learns the room from it.
    m_canceller.Cancel(m_heard.data(), m_playedShorts.data(), m_ready.data() + at);
    if (m_reference.hearOwnSound)
        std::copy(m_heard.begin(), m_heard.end(), m_ready.begin() + (long)at);
    m_heard.clear();
    m_next += n;
}

bool EchoCancelledInput::Read(short* out, unsigned long maxSamples, unsigned long& got)
{
    got = 0;
    if (m_arrived.size() < maxSamples)
        m_arrived.resize(maxSamples);
    unsigned long arrived = 0;
    if (!m_inner->Read(m_arrived.data(), maxSamples, arrived))
        return false;
    if (AudioStarted())
        Audio().AddLoopback(m_reference.output);
    Place(arrived);
    for (unsigned long i = 0; i < arrived; ++i)
    {
        m_heard.push_back(m_arrived[i]);
        if (m_heard.size() == EchoCanceller::kFrameSamples)
            CancelFrame();
    }
    // Only the newest wait, as on the device.
    if (m_ready.size() > m_keep)
        m_ready.erase(m_ready.begin(), m_ready.end() - (long)m_keep);
    got = std::min<unsigned long>(maxSamples, (unsigned long)m_ready.size());
    std::copy(m_ready.begin(), m_ready.begin() + (long)got, out);
    m_ready.erase(m_ready.begin(), m_ready.begin() + (long)got);
    return true;
}
}
