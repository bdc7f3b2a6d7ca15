#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "host/mic/MicInput.h"
#include "host/mic/MicSampleSource.h"
#include "host/mic/MicSpec.h"

namespace host
{
// A microphone that "hears" a WAV: each read returns exactly the samples
// whose time under the clock has come since the previous read, so a run under
// the virtual clock hears the same samples every time. A WAV started with the
// songs keeps to each song's own clock instead: it stops while the song is
// paused and never drifts from it, whatever the frame rate.
class WavFedInput : public MicInput
{
public:
    using MicrosecondsNow = std::function<long long()>;

    // `spec` gives start, loop and unplug times.
    WavFedInput(std::unique_ptr<MicSampleSource> samples, const MicSpec& spec, MicrosecondsNow now);

    bool IsPresent() override;
    bool Open(unsigned long keepSamples) override;
    bool Read(short* out, unsigned long maxSamples, unsigned long& got) override;
    void Close() override;
    void StartSong(const MicrosecondsNow& songMicroseconds) override;
    void EndSong() override;

private:
    struct Interval
    {
        long long from;
        long long to;
    };

    bool IsUnpluggedAt(long long nowUs) const;
    long long SamplesDueBy(long long nowUs) const;
    // The samples due on the WAV's time line at clock time `nowUs`; false while a followed song's clock stands.
    bool SamplesDue(long long nowUs, long long& due) const;
    short SampleAt(long long index);

    std::unique_ptr<MicSampleSource> m_samples;
    std::vector<Interval> m_unplugged;
    MicrosecondsNow m_now;
    MicrosecondsNow m_songNow; // the song's clock while a song is followed
    bool m_loop;
    bool m_startsWithSong;
    bool m_waitingForSong; // silence until the first song starts
    bool m_hasStart;
    long long m_startUs;
    bool m_open = false;
    unsigned long m_keep = 0;
    long long m_delivered = 0; // samples handed out so far, on the WAV's time line
};
}
