#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "host/audio/OutputLoopback.h"
#include "host/mic/EchoCanceller.h"
#include "host/mic/MicInput.h"

namespace host
{
// What the microphones share about the program's own sound: the output as it was mixed, the delay the player's
// latency measurement found (on top of the console's own path), and whether the output is to be heard as it is,
// uncancelled, as the measurement itself must hear its tones.
struct EchoReference
{
    std::shared_ptr<OutputLoopback> output;
    unsigned delayMs = 0;
    bool hearOwnSound = false;
};

// A microphone with the program's own sound taken out. Each sample it delivers is matched to the output frame that
// was mixed as it arrived, and the canceller is handed the output from the console's path plus the delay before it,
// less its lead. It hands out whole frames of the canceller only: what arrives of a frame waits for the rest.
class EchoCancelledInput : public MicInput
{
public:
    EchoCancelledInput(std::unique_ptr<MicInput> inner, const EchoReference& reference);

    bool IsPresent() override;
    bool Open(unsigned long keepSamples) override;
    bool Read(short* out, unsigned long maxSamples, unsigned long& got) override;
    void Close() override;
    void StartSong(const std::function<long long()>& songMicroseconds) override;
    void EndSong() override;

private:
    // Where the samples that arrived now lie on the output's frame count.
    void Place(unsigned long arrived);
    void CancelFrame();

    std::unique_ptr<MicInput> m_inner;
    const EchoReference& m_reference;
    EchoCanceller m_canceller;
    std::vector<short> m_arrived;
    std::vector<short> m_heard; // the frame being gathered
    std::vector<short> m_ready; // cancelled, not yet read
    std::vector<float> m_played;
    std::vector<short> m_playedShorts;
    uint64_t m_next = 0; // output frame of m_heard's first sample
    bool m_placed = false;
    unsigned long m_keep = 0;
};
}
