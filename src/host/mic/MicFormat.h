#pragma once

namespace host
{
// The one capture format the microphone library hands out.
const unsigned kMicSampleRate = 48000;
const unsigned kMicChannels = 1;
const unsigned kMicBits = 16;

// Samples a device keeps for a buffer of the given length; older ones are
// dropped, as the USB device does when nobody reads it.
inline unsigned long MicSamplesForMilliseconds(unsigned ms) { return (unsigned long)kMicSampleRate * ms / 1000; }
}
