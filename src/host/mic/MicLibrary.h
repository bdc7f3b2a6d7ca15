#pragma once

// The USB microphone capture library the game's microphones are written
// against: probe a device by index, open it, read what it captured since the
// last read. Here it runs on the host microphone service (MicService.h).

enum
{
    MIC_ERR_NONE = 0,
    MIC_ERR_NO_DEVICE = -1,
    MIC_ERR_INVALID_PARAM = -2,
};

struct micDesc
{
    int index; // the device index that was probed
};

struct micOpenParam
{
    int channels;
    int bitResolution;
    int bufferMilliseconds;
    int samplingRate;
};

int micInit();
// MIC_ERR_NONE when a device is there for index 0 or 1.
int micProbe(int index, micDesc* desc);
// A handle (>= 0) or an error. Only 1 channel, 16 bits, 48000 Hz is offered.
long micOpen(int index, const micOpenParam* param);
// `*bytes`: room in `buffer` on entry, bytes copied on return (never more than
// the room; what arrived since the last read, of the newest buffer length).
// Nonzero when the device has gone; the handle is closed then.
int micRead(long handle, short* buffer, unsigned long* bytes);
// Accepted; the host devices keep their own gain.
int micSetVolume(long handle, int volume);

// Not the USB library's: the host takes the program's own sound out of every microphone. It is expected back this
// many milliseconds after the console's own path (the delay the latency measurement stored, 0 and up).
int micSetEchoDelay(int milliseconds);
// While `hear` is nonzero the microphones hear the program's own sound as it is: the latency measurement listens for
// its own tones.
int micHearOwnSound(int hear);
