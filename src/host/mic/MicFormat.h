#pragma once

namespace host
{
// The one capture format the microphone library hands out.
const unsigned kMicSampleRate = 48000;
const unsigned kMicChannels = 1;
const unsigned kMicBits = 16;

// What the console's path from its sound output through the speakers to the microphone library takes before any
// television delay: the game's latency measurement takes it off (with the frame in which it reads the microphone), so
// the program's own sound comes back this much plus the measured delay after it was mixed.
const unsigned kConsolePathMs = 100;

// Samples a device keeps for a buffer of the given length; older ones are
// dropped, as the USB device does when nobody reads it.
inline unsigned long MicSamplesForMilliseconds(unsigned ms) { return (unsigned long)kMicSampleRate * ms / 1000; }
}
