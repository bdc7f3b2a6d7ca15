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
struct MicSpec
{
    enum Kind
    {
        kDefaultDevice,
        kNone,
        kNamedDevice,
        kWavFile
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
};

// False (with `error` set) when a WAV option is malformed.
bool ParseMicSpec(const std::string& text, MicSpec& spec, std::string& error);
}
