/*
 * Maps the capture library's calls onto the microphone service: parameters are checked first, then
 * the source behind the index does the work. A handle is simply the index that was opened; micOpen
 * sets the service's open flag for it and a failed micRead clears it. Without a running service,
 * probing, opening and reading valid indices report no device.
 */
#include "host/mic/MicLibrary.h"

#include "host/mic/MicFormat.h"
#include "host/mic/MicService.h"

namespace
{
bool IsValidIndex(long index) { return index >= 0 && index < host::MicService::kNumMics; }

// Without the service there are simply no microphones.
host::MicInput* InputFor(long index) { return host::MicsStarted() ? host::Mics().Input(int(index)) : nullptr; }
}

int micInit() { return MIC_ERR_NONE; }

int micProbe(int index, micDesc* desc)
{
    if (!IsValidIndex(index) || !desc)
        return MIC_ERR_INVALID_PARAM;
    desc->index = index;
    host::MicInput* input = InputFor(index);
    return input && input->IsPresent() ? MIC_ERR_NONE : MIC_ERR_NO_DEVICE;
}

long micOpen(int index, const micOpenParam* param)
{
    // A 20 ms buffer asks the source to keep 48000 * 20 / 1000 = 960 samples.
    if (!IsValidIndex(index) || !param || param->channels != int(host::kMicChannels) ||
        param->bitResolution != int(host::kMicBits) || param->samplingRate != int(host::kMicSampleRate) ||
        param->bufferMilliseconds <= 0 || param->bufferMilliseconds > 1000)
    {
        return MIC_ERR_INVALID_PARAM;
    }
    host::MicInput* input = InputFor(index);
    if (!input || !input->Open(host::MicSamplesForMilliseconds(unsigned(param->bufferMilliseconds))))
    {
        return MIC_ERR_NO_DEVICE;
    }
    host::Mics().SetOpen(index, true);
    return index;
}

int micRead(long handle, short* buffer, unsigned long* bytes)
{
    if (!IsValidIndex(handle) || !buffer || !bytes)
        return MIC_ERR_INVALID_PARAM;
    // Whole samples only: room for 7 bytes reads at most 3 samples, reported as 6 bytes.
    const unsigned long room = *bytes / sizeof(short);
    *bytes = 0;
    host::MicInput* input = InputFor(handle);
    if (!input || !host::Mics().IsOpen(int(handle)))
        return MIC_ERR_NO_DEVICE;
    unsigned long got = 0;
    if (!input->Read(buffer, room, got))
    {
        // The source is closed by now, so later reads must fail until micOpen succeeds again.
        host::Mics().SetOpen(int(handle), false);
        return MIC_ERR_NO_DEVICE;
    }
    *bytes = got * sizeof(short);
    return MIC_ERR_NONE;
}

int micSetVolume(long handle, int volume)
{
    if (!IsValidIndex(handle) || volume < 0 || volume > 127)
    {
        return MIC_ERR_INVALID_PARAM;
    }
    // InputFor is null without the service, so Mics() is reached only while it runs.
    return InputFor(handle) && host::Mics().IsOpen(int(handle)) ? MIC_ERR_NONE : MIC_ERR_NO_DEVICE;
}

int micSetEchoDelay(int milliseconds)
{
    if (milliseconds < 0)
        return MIC_ERR_INVALID_PARAM;
    if (host::MicsStarted())
        host::Mics().SetEchoDelay(unsigned(milliseconds));
    return MIC_ERR_NONE;
}

int micHearOwnSound(int hear)
{
    if (host::MicsStarted())
        host::Mics().HearOwnSound(hear != 0);
    return MIC_ERR_NONE;
}
