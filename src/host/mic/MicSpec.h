#pragma once

#include <string>
#include <vector>

namespace host
{
// What one microphone setting (TRILLO_MIC1, TRILLO_MIC2) asks for:
//   ""                 the next free capture device
//   "none"             no microphone
//   "<device name>"    that capture device
//   "<file>.wav[@option...]"  a WAV fed in step with the clock; options:
//       start=S        the first sample is due at S clock seconds
//                      (default: when the microphone is first opened)
//       start=song     the first sample is due when a song starts (its video
//                      begins), again at every song; silence before the first
//       loop           start again at the end (default: silence)
//       unplug=A-B     unplugged from A to B clock seconds (repeatable)
//   e.g. "voice.wav@start=1.5@unplug=2.0-3.5@unplug=8-9"
//   "loopback[@option...]"   hears the program's own sound output, as a microphone in front of the television
//                            would; options:
//       delay=MS       the television's delay, in milliseconds (0 to 2000; default 0)
//       noise=RMS      white noise of that level (0 to 1) added, as a room would
//       gain=G         how loud the output is heard (0 to 8; default 1, 0 hears nothing)
//       room=MS[:L]    the room's echo on top: a reverberation that dies away by 60 dB in MS milliseconds (10 to
//                      2000), carrying L times the energy of the sound heard straight (0 to 4; default 1)
//       voice=F.wav    a singer beside the microphone: the WAV is heard as well, started with every song as
//                      start=song starts one (a path without '@')
//       unplug=A-B     as for a WAV
//   e.g. "loopback@delay=125@noise=0.01@room=400:0.5"
struct MicSpec
{
    enum Kind
    {
        kDefaultDevice,
        kNone,
        kNamedDevice,
        kWavFile,
        kLoopback
    };

    struct Interval
    {
        double from = 0.0;
        double to = 0.0;
    };

    Kind kind = kDefaultDevice;
    std::string name; // device name or WAV path
    bool hasStart = false;
    double start = 0.0;
    bool startsWithSong = false;
    bool loop = false;
    std::vector<Interval> unplugged;
    double delayMs = 0.0;
    double noise = 0.0;
    double gain = 1.0;
    double roomMs = 0.0; // 0: no room echo
    double roomLevel = 1.0;
    std::string voice; // a WAV heard beside the loopback
};

// False (with `error` set) when an option is malformed or does not belong to the form.
bool ParseMicSpec(const std::string& text, MicSpec& spec, std::string& error);
}
