#include "host/mic/EchoCanceller.h"

#include <speex/speex_echo.h>

#include <algorithm>
#include <cmath>

#include "host/mic/MicFormat.h"

namespace host
{
namespace
{
// The evidence of an echo: over stretches of an eighth of a second in which the output played, the least the
// microphone heard for what was played, over the last thirty seconds. A singer pauses (between phrases, before the first, for
// breath); an echo never does, so a microphone that hears none has a least near nothing.
const size_t kStretchFrames = kMicSampleRate / 8 / EchoCanceller::kFrameSamples;
const size_t kStretchesKept = 240;
const size_t kStretchesFirst = 80;
// A few stretches may hear less than an echo gives (a device placed afresh, the output's start): the least is taken
// past them.
const size_t kOddStretches = 1;
// Under about -60 dBFS the output tells nothing of what comes back.
const double kPlayedPower = 1e-6 * 32768.0 * 32768.0;
// How much of the filter's echo estimate is taken off once an echo is shown: all of it, unless the filter leaves more
// than a twenty-fifth (-14 dB) of what was heard, as it does over a singer: then the estimate holds part of the voice
// (the melody played predicts it) and most of it is taken, as the echo of the singer's own voice played back must not
// build up round the room, but not all.
const double kSingerShare = 1.0 / 25.0;
const double kOverASinger = 0.8;
// A singer leaves the filter more than four times the least it leaves.
const double kOverTheFloor = 4.0;
// Expected more than 30 dB under what is heard, the echo is nothing to take.
const double kNoEchoShare = 1.0 / 1000.0;

double Power(const short* samples)
{
    double sum = 0.0;
    for (size_t i = 0; i < EchoCanceller::kFrameSamples; ++i)
        sum += double(samples[i]) * samples[i];
    return sum / double(EchoCanceller::kFrameSamples);
}
}

EchoCanceller::EchoCanceller()
    : m_state(speex_echo_state_init(int(kFrameSamples), int(MicSamplesForMilliseconds(kSpanMs)))), m_left(kFrameSamples)
{
    int rate = int(kMicSampleRate);
    speex_echo_ctl(m_state, SPEEX_ECHO_SET_SAMPLING_RATE, &rate);
    m_heardForPlayed.reserve(kStretchesKept);
    m_leftKept.reserve(kStretchesKept);
}

EchoCanceller::~EchoCanceller() { speex_echo_state_destroy(m_state); }

void EchoCanceller::Keep(std::vector<double>& kept, double value) const
{
    if (kept.size() < kStretchesKept)
        kept.push_back(value);
    else
        kept[m_nextKept] = value;
}

double EchoCanceller::Least(const std::vector<double>& kept)
{
    m_sorted = kept;
    std::nth_element(m_sorted.begin(), m_sorted.begin() + kOddStretches, m_sorted.end());
    return m_sorted[kOddStretches];
}

void EchoCanceller::Judge(const short* heard, const short* played, const short* left)
{
    m_stretchHeard += Power(heard);
    m_stretchPlayed += Power(played);
    m_stretchLeft += Power(left);
    if (++m_stretchFrames < kStretchFrames)
        return;
    const double heardPower = m_stretchHeard / double(kStretchFrames);
    const double playedPower = m_stretchPlayed / double(kStretchFrames);
    const double leftPower = m_stretchLeft / double(kStretchFrames);
    m_stretchHeard = m_stretchPlayed = m_stretchLeft = 0.0;
    m_stretchFrames = 0;
    // What was played in the stretch before is still on its way back at the start of this one: only a stretch
    // played through after one that played too tells what comes back. While the output is quiet the judgement stands.
    const double through = std::min(playedPower, m_lastPlayedPower);
    m_lastPlayedPower = playedPower;
    if (through < kPlayedPower)
        return;
    Keep(m_heardForPlayed, heardPower / through);
    Keep(m_leftKept, leftPower);
    m_nextKept = (m_nextKept + 1) % kStretchesKept;
    // Ten seconds of the output heard tell first; until then the microphone goes on as heard.
    if (m_heardForPlayed.size() < kStretchesFirst)
        return;
    const double expected = Least(m_heardForPlayed) * playedPower;
    // What the filter always leaves (the room's noise, the echo it cannot reach) is no singer.
    const bool singer = leftPower > kSingerShare * heardPower && leftPower > kOverTheFloor * Least(m_leftKept);
    m_taken = expected <= kNoEchoShare * heardPower ? 0.0 : singer ? kOverASinger : 1.0;
}

void EchoCanceller::Cancel(const short* heard, const short* played, short* out)
{
    // Before the output first plays there is nothing to learn and nothing to take: the frame goes on as heard (and counts in
    // its stretch as it is) and the filter is left alone, so a tool that plays nothing (the scorer) spends nothing on it.
    if (!m_outputPlayed)
    {
        m_outputPlayed = std::any_of(played, played + kFrameSamples, [](short sample) { return sample != 0; });
        if (!m_outputPlayed)
        {
            Judge(heard, played, heard);
            std::copy(heard, heard + kFrameSamples, out);
            return;
        }
    }
    speex_echo_cancellation(m_state, heard, played, m_left.data());
    const double was = m_taken;
    Judge(heard, played, m_left.data());
    // Across one frame from the one share to the other, so the change makes no click.
    for (size_t i = 0; i < kFrameSamples; ++i)
    {
        const double towards = double(i + 1) / double(kFrameSamples);
        const double taken = was + (m_taken - was) * towards;
        out[i] = short(std::lround(heard[i] - (heard[i] - m_left[i]) * taken));
    }
}
}
