#pragma once

#include <cstddef>

struct SpeexEchoState_;

namespace host
{
// Takes the program's own sound out of what a microphone hears. SpeexDSP's adaptive filter learns the way from the
// sound output to the microphone (the speakers, the room) and takes off what it predicts from the output. A singer
// sings the melody the output plays, so the filter also takes a little of a voice for echo. Frame by frame, in order;
// no threads and no clock, so a run under the virtual clock cancels the same way every time.
class EchoCanceller
{
public:
    // 1/300 s at the microphones' rate: a frame of the game at 60 or 50 a second holds whole ones, so the
    // microphones hand on what they heard in the frame it arrived, as they would without the canceller.
    static const size_t kFrameSamples = 160;
    // The output is handed over this much earlier than its echo is expected, and the filter covers this long a span
    // from there: a television a little quicker than measured, and a room's echo on top.
    static const unsigned kLeadMs = 50;
    static const unsigned kSpanMs = 200;

    EchoCanceller();
    ~EchoCanceller();
    EchoCanceller(const EchoCanceller&) = delete;
    EchoCanceller& operator=(const EchoCanceller&) = delete;

    // One frame: `heard` the microphone's samples, `played` the output kLeadMs before its echo is due in them.
    void Cancel(const short* heard, const short* played, short* out);

private:
    SpeexEchoState_* m_state;
};
}
