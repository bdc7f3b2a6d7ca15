#pragma once

#include <set>
#include <string>
#include <vector>

#include <SDL2/SDL_audio.h>

#include "host/mic/MicInput.h"

namespace host
{
// A capture device through SDL2, converted by SDL to 48 kHz mono 16-bit.
// Capture runs on SDL's thread into its queue; reads drain that queue.
class SdlCaptureInput : public MicInput
{
public:
    // An empty `deviceName` takes the first capture device that no other
    // microphone holds; `heldDevices` is shared by the microphones for that.
    SdlCaptureInput(std::string deviceName, std::set<std::string>& heldDevices);
    ~SdlCaptureInput() override;

    // The capture devices there are to open, by name: none under the dummy driver, no output's monitor.
    static std::vector<std::string> DeviceNames();

    bool IsPresent() override;
    bool Open(unsigned long keepSamples) override;
    bool Read(short* out, unsigned long maxSamples, unsigned long& got) override;
    void Close() override;

private:
    bool FindDevice(std::string& name) const;

    std::string m_pinnedName;
    std::set<std::string>& m_heldDevices;
    std::string m_openName;
    SDL_AudioDeviceID m_device = 0;
    unsigned long m_keepBytes = 0;
};
}
