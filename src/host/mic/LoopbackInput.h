#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "host/audio/OutputLoopback.h"
#include "host/mic/MicInput.h"
#include "host/mic/MicSpec.h"

namespace host
{
// A microphone in front of the television: it hears what the program's own sound output mixed, later by the
// console's own round trip and the television's delay, with room noise if asked. It keeps time with the output:
// a read hands out what the output has mixed since the previous one.
class LoopbackInput : public MicInput
{
public:
    using MicrosecondsNow = std::function<long long()>;

    // What the console's path from its sound output through the speakers to the microphone library takes before any
    // television delay: the game's latency measurement takes it off, with the frame in which it reads the microphone.
    static const unsigned kConsolePathMs = 100;

    // `spec` gives the delay, noise, gain and unplug times; `now` times the unplugging.
    LoopbackInput(const MicSpec& spec, MicrosecondsNow now);

    bool IsPresent() override;
    bool Open(unsigned long keepSamples) override;
    bool Read(short* out, unsigned long maxSamples, unsigned long& got) override;
    void Close() override;

private:
    // The output hears us from the first use on; a new output (after a restart) is joined again.
    void Listen();
    bool IsUnplugged() const;
    float NextNoise();

    struct Interval
    {
        long long from;
        long long to;
    };

    std::shared_ptr<OutputLoopback> m_loopback;
    std::vector<Interval> m_unplugged;
    MicrosecondsNow m_now;
    unsigned long long m_delayFrames;
    float m_noise;
    float m_gain;
    unsigned m_noiseState = 1;
    bool m_open = false;
    unsigned long m_keep = 0;
    unsigned long long m_delivered = 0; // on the output's frame count
};
}
