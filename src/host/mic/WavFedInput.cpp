/*
 * Plays samples as if a device were capturing them live: each read works out from a clock how many
 * samples are due and hands over those not yet delivered. m_startUs is the time of sample 0, and
 * m_delivered is the index of the next sample to hand out. During a song the song's clock does the
 * counting, while unplugged intervals stay on the ordinary clock.
 */
#include "host/mic/WavFedInput.h"

#include <cmath>
#include <utility>

#include "host/mic/MicFormat.h"

namespace host
{
namespace
{
long long SecondsToMicroseconds(double seconds) { return (long long)std::llround(seconds * 1e6); }

long long FloorDiv(long long a, long long b)
{
    // Division rounds toward zero, so -1 / 2 would give 0; the correction makes it -1.
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}
}

WavFedInput::WavFedInput(std::unique_ptr<MicSampleSource> samples, const MicSpec& spec, MicrosecondsNow now)
    : m_samples(std::move(samples)), m_now(std::move(now)), m_loop(spec.loop), m_startsWithSong(spec.startsWithSong),
      m_waitingForSong(spec.startsWithSong), m_hasStart(spec.hasStart),
      m_startUs(spec.hasStart ? SecondsToMicroseconds(spec.start) : 0)
{
    for (const MicSpec::Interval& interval : spec.unplugged)
    {
        m_unplugged.push_back(Interval{SecondsToMicroseconds(interval.from), SecondsToMicroseconds(interval.to)});
    }
}

bool WavFedInput::IsUnpluggedAt(long long nowUs) const
{
    for (const Interval& interval : m_unplugged)
    {
        if (nowUs >= interval.from && nowUs < interval.to)
            return true;
    }
    return false;
}

// At 33333 us, 1599.98 samples are due: adding the half gives 1600, where a plain floor gives
// 1599.
long long WavFedInput::SamplesDueBy(long long nowUs) const
{
    // Nearest sample rather than floor: a field of 1/60 s is 16666.67 us, and
    // whole microseconds must still give exactly 800 samples a field.
    return FloorDiv((nowUs - m_startUs) * (long long)kMicSampleRate + 500000, 1000000);
}

short WavFedInput::SampleAt(long long index)
{
    const long long size = (long long)m_samples->Length();
    if (index < 0 || size == 0 || m_waitingForSong)
        return 0;
    if (index >= size)
    {
        if (!m_loop)
            return 0;
        index %= size;
    }
    return m_samples->At(size_t(index));
}

bool WavFedInput::SamplesDue(long long nowUs, long long& due) const
{
    if (!m_songNow)
    {
        due = SamplesDueBy(nowUs);
        return true;
    }
    const long long songUs = m_songNow();
    if (songUs < 0)
        return false;
    due = SamplesDueBy(songUs);
    return true;
}

bool WavFedInput::IsPresent() { return !IsUnpluggedAt(m_now()); }

bool WavFedInput::Open(unsigned long keepSamples)
{
    const long long now = m_now();
    if (IsUnpluggedAt(now))
        return false;
    // Only the first open sets the start; after a replug the WAV goes on where the clock has got
    // to.
    if (!m_hasStart)
    {
        m_startUs = now;
        m_hasStart = true;
    }
    // A device just plugged in has nothing buffered yet.
    long long due = 0;
    if (SamplesDue(now, due))
        m_delivered = due;
    m_keep = keepSamples;
    m_open = true;
    return true;
}

bool WavFedInput::Read(short* out, unsigned long maxSamples, unsigned long& got)
{
    got = 0;
    const long long now = m_now();
    if (!m_open || IsUnpluggedAt(now))
    {
        m_open = false;
        return false;
    }
    long long due = 0;
    // A song clock without a time yet is no lost device, so the read succeeds with nothing.
    if (!SamplesDue(now, due))
        return true;
    // With 5000 due, 1000 delivered and 960 kept, delivery jumps to 4040 and the 3040 samples
    // between are dropped.
    if (due - m_delivered > (long long)m_keep)
        m_delivered = due - (long long)m_keep;
    long long count = due - m_delivered;
    if (count <= 0)
        return true;
    // What does not fit stays due for the next read.
    if (count > (long long)maxSamples)
        count = (long long)maxSamples;
    for (long long i = 0; i < count; ++i)
        out[i] = SampleAt(m_delivered + i);
    m_delivered += count;
    got = (unsigned long)count;
    return true;
}

void WavFedInput::Close() { m_open = false; }

void WavFedInput::StartSong(const MicrosecondsNow& songMicroseconds)
{
    if (!m_startsWithSong)
        return;
    // The first sample belongs to the song's time 0: what is due since then comes with the next read.
    m_songNow = songMicroseconds;
    m_waitingForSong = false;
    m_startUs = 0;
    m_hasStart = true;
    m_delivered = 0;
}

void WavFedInput::EndSong()
{
    // Set only by StartSong on a source that follows songs, so others keep their timing.
    if (!m_songNow)
        return;
    // Silent again until the next song, on the clock.
    m_songNow = nullptr;
    m_waitingForSong = true;
    // Counting restarts from this moment, and SampleAt gives zeros while m_waitingForSong is set.
    m_startUs = m_now();
    m_delivered = 0;
}
}
