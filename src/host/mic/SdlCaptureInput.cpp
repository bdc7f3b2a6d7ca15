/*
 * Captures from an SDL2 device through SDL's queue: Open finds a device by name and starts it, SDL
 * fills the queue, and Read trims it to the newest samples before copying out. Open adds the
 * device's name to the shared held set and Close removes it, which keeps unpinned microphones off
 * a device another one holds. Until the audio subsystem is initialised the device list is empty
 * and opening fails.
 */
#include "host/mic/SdlCaptureInput.h"

#include <cstring>
#include <utility>

#include <SDL2/SDL.h>

#include "host/mic/MicFormat.h"

namespace host
{
namespace
{
// PulseAudio lists the loopback of every output as a capture source.
bool IsOutputMonitor(const char* name) { return std::strncmp(name, "Monitor of ", 11) == 0; }
}

SdlCaptureInput::SdlCaptureInput(std::string deviceName, std::set<std::string>& heldDevices)
    : m_pinnedName(std::move(deviceName)), m_heldDevices(heldDevices)
{
}

SdlCaptureInput::~SdlCaptureInput() { Close(); }

std::vector<std::string> SdlCaptureInput::DeviceNames()
{
    std::vector<std::string> names;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0)
        return names;
    // The dummy driver offers a silent stand-in capture device; headless runs
    // must see no microphone at all instead.
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || std::strcmp(driver, "dummy") == 0)
        return names;
    // SDL may answer -1 when it has no explicit list; the loop then does not run.
    const int count = SDL_GetNumAudioDevices(1);
    for (int i = 0; i < count; ++i)
    {
        const char* candidate = SDL_GetAudioDeviceName(i, 1);
        if (candidate && !IsOutputMonitor(candidate))
            names.push_back(candidate);
    }
    return names;
}

bool SdlCaptureInput::FindDevice(std::string& name) const
{
    for (const std::string& candidate : DeviceNames())
    {
        // A pinned name must match exactly and ignores the held set.
        if (m_pinnedName.empty() ? m_heldDevices.count(candidate) == 0 : m_pinnedName == candidate)
        {
            name = candidate;
            return true;
        }
    }
    return false;
}

bool SdlCaptureInput::IsPresent()
{
    std::string name;
    return FindDevice(name);
}

bool SdlCaptureInput::Open(unsigned long keepSamples)
{
    // Gives back this input's own held name first; otherwise an unpinned input could not find its
    // device again on reopening.
    Close();
    std::string name;
    if (!FindDevice(name))
        return false;

    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = int(kMicSampleRate);
    want.format = AUDIO_S16SYS;
    want.channels = Uint8(kMicChannels);
    want.samples = 512;
    SDL_AudioSpec have;
    // No callback: SDL queues what it captures and converts to our format.
    m_device = SDL_OpenAudioDevice(name.c_str(), 1, &want, &have, 0);
    if (m_device == 0)
        return false;
    // SDL opens devices paused, so nothing is queued before this.
    SDL_PauseAudioDevice(m_device, 0);
    m_openName = name;
    m_heldDevices.insert(name);
    m_keepBytes = keepSamples * sizeof(short);
    return true;
}

bool SdlCaptureInput::Read(short* out, unsigned long maxSamples, unsigned long& got)
{
    got = 0;
    if (m_device == 0)
        return false;
    if (SDL_GetAudioDeviceStatus(m_device) == SDL_AUDIO_STOPPED)
    {
        Close();
        return false;
    }
    const Uint32 maxBytes = Uint32(maxSamples * sizeof(short));
    Uint32 queued = SDL_GetQueuedAudioSize(m_device);
    // Keep only the newest samples, as the device's own buffer would.
    while (queued > m_keepBytes)
    {
        // Old samples are dequeued into the caller's buffer, which limits each turn. With 3000
        // bytes queued, 1920 to keep and room for 1000, the turns drop 1000 and then 80.
        Uint32 drop = queued - Uint32(m_keepBytes);
        if (drop > maxBytes)
            drop = maxBytes;
        drop &= ~Uint32(1);
        const Uint32 dropped = drop ? SDL_DequeueAudio(m_device, out, drop) : 0;
        // Without this, a buffer too small for one sample would keep the loop going forever.
        if (dropped == 0)
            break;
        queued -= dropped;
    }
    Uint32 want = queued < maxBytes ? queued : maxBytes;
    want &= ~Uint32(1);
    got = want ? SDL_DequeueAudio(m_device, out, want) / sizeof(short) : 0;
    return true;
}

void SdlCaptureInput::Close()
{
    // Makes closing repeatable: Open, a failed Read and the destructor all call it.
    if (m_device == 0)
        return;
    SDL_CloseAudioDevice(m_device);
    m_device = 0;
    m_heldDevices.erase(m_openName);
    m_openName.clear();
}
}
