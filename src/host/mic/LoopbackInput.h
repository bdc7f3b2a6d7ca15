#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "host/audio/OutputLoopback.h"
#include "host/mic/MicInput.h"
#include "host/mic/MicSampleSource.h"
#include "host/mic/MicSpec.h"

namespace FMOD
{
class EffectProcessor;
}

namespace host
{
// A microphone in front of the television: it hears what the program's own sound output mixed, later by the
// console's own round trip and the television's delay, with the room's echo, its noise and a singer beside it if
// asked. It keeps time with the output: a read hands out what the output has mixed since the previous one.
class LoopbackInput : public MicInput
{
public:
    using MicrosecondsNow = std::function<long long()>;

    // `spec` gives the delay, noise, gain, room and unplug times; `now` times the unplugging; `voice` is the
    // singer's WAV (spec.voice), null for none.
    LoopbackInput(const MicSpec& spec, MicrosecondsNow now, std::unique_ptr<MicSampleSource> voice = nullptr);
    ~LoopbackInput() override;

    bool IsPresent() override;
    bool Open(unsigned long keepSamples) override;
    bool Read(short* out, unsigned long maxSamples, unsigned long& got) override;
    void Close() override;
    void StartSong(const MicrosecondsNow& songMicroseconds) override;
    void EndSong() override;

private:
    // The output hears us from the first use on; a new output (after a restart) is joined again.
    void Listen();
    bool IsUnplugged() const;
    float NextNoise();
    // The output heard `count` frames from `first`, with the room's echo on it.
    void HearOutput(unsigned long long first, size_t count);
    // What the singer sang since the last read, to go under the next `count` samples.
    void HearVoice(size_t count);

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
    std::unique_ptr<FMOD::EffectProcessor> m_room;
    float m_roomSeconds = 0.0f;
    float m_roomScale = 0.0f;
    std::vector<float> m_heard;
    std::vector<float> m_roomBlock;
    std::unique_ptr<MicInput> m_voice;
    std::vector<short> m_voiceWaiting;
};
}
