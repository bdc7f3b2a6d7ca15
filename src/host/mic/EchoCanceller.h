#pragma once

#include <cstddef>
#include <vector>

struct SpeexEchoState_;

namespace host
{
// Takes the program's own sound out of what a microphone hears. SpeexDSP's adaptive filter learns the way from the
// sound output to the microphone (the speakers, the room) and takes off what it predicts from the output. A singer
// sings the melody the output plays, so the filter also takes part of a voice for echo: its estimate is taken off
// only while the microphone is shown to hear the output at all (a headset or a recording never is, and is handed on
// as heard), and not quite all of it while the filter leaves much (a singer). Frame by frame, in order; no threads and
// no clock, so a run under the virtual clock cancels the same way every time.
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
    // Takes the frame into the evidence of an echo; at the end of a stretch, judges how much to take off.
    void Judge(const short* heard, const short* played, const short* left);
    void Keep(std::vector<double>& kept, double value) const;
    // The least of a ring past the odd stretches.
    double Least(const std::vector<double>& kept);

    SpeexEchoState_* m_state;
    std::vector<short> m_left;
    double m_stretchHeard = 0.0, m_stretchPlayed = 0.0, m_stretchLeft = 0.0; // summed powers of the stretch under way
    double m_lastPlayedPower = 0.0;                                          // the mean of the stretch before
    size_t m_stretchFrames = 0;
    // Of the last stretches the output was heard to play in, rings: what was heard for what was played, and what the
    // filter left.
    std::vector<double> m_heardForPlayed, m_leftKept;
    std::vector<double> m_sorted; // one of them, to find the least in
    size_t m_nextKept = 0;
    double m_taken = 0.0;        // the share of the filter's echo estimate taken off what was heard
    bool m_outputPlayed = false; // whether the output has played anything yet
};
}
