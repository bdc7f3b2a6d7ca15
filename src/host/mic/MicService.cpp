#include "host/mic/MicService.h"

#include <utility>

#include <SDL2/SDL.h>

#include "base/vantoPrintf.h"
#include "host/ServiceSlot.h"
#include "host/clock/Clock.h"
#include "host/mic/LoopbackInput.h"
#include "host/mic/MicSpec.h"
#include "host/mic/SdlCaptureInput.h"
#include "host/mic/WavSampleStream.h"

namespace host
{
std::unique_ptr<MicInput> MicService::MakeInput(int id, const std::string& setting,
                                                const WavFedInput::MicrosecondsNow& now)
{
    MicSpec spec;
    std::string error;
    if (!ParseMicSpec(setting, spec, error))
    {
        vantoPrintf("Microphone %d: %s\n", id + 1, error.c_str());
        return nullptr;
    }
    switch (spec.kind)
    {
    case MicSpec::kNone:
        vantoPrintf("Microphone %d: off\n", id + 1);
        return nullptr;
    case MicSpec::kWavFile:
    {
        std::unique_ptr<WavSampleStream> samples = WavSampleStream::OpenFile(spec.name, error);
        if (!samples)
        {
            vantoPrintf("Microphone %d: cannot read '%s': %s\n", id + 1, spec.name.c_str(), error.c_str());
            return nullptr;
        }
        vantoPrintf("Microphone %d: fed from '%s'\n", id + 1, spec.name.c_str());
        return std::unique_ptr<MicInput>(new WavFedInput(std::move(samples), spec, now));
    }
    case MicSpec::kLoopback:
        vantoPrintf("Microphone %d: hears the sound output %.0f ms late\n", id + 1, spec.delayMs);
        return std::unique_ptr<MicInput>(new LoopbackInput(spec, now));
    case MicSpec::kDefaultDevice:
    case MicSpec::kNamedDevice:
    {
        if (!m_sdlAudio)
        {
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            {
                vantoPrintf("Microphone %d: missing, no audio capture (%s)\n", id + 1, SDL_GetError());
                return nullptr;
            }
            m_sdlAudio = true;
        }
        std::unique_ptr<MicInput> input(new SdlCaptureInput(spec.name, m_heldDevices));
        // Only a report: devices are probed again every frame.
        vantoPrintf("Microphone %d: %s\n", id + 1,
                    input->IsPresent() ? "a capture device is available" : "missing until a capture device appears");
        return input;
    }
    }
    return nullptr;
}

MicService::MicService(std::unique_ptr<MicInput> mic1, std::unique_ptr<MicInput> mic2)
{
    m_inputs[0] = std::move(mic1);
    m_inputs[1] = std::move(mic2);
}

std::unique_ptr<MicService> MicService::FromSettings(const std::string& mic1Setting, const std::string& mic2Setting,
                                                     WavFedInput::MicrosecondsNow now)
{
    if (!now)
        now = [] { return (long long)Clock().Microseconds(); };
    std::unique_ptr<MicService> service(new MicService());
    service->m_inputs[0] = service->MakeInput(0, mic1Setting, now);
    service->m_inputs[1] = service->MakeInput(1, mic2Setting, now);
    return service;
}

MicService::~MicService()
{
    // Devices close before the audio subsystem they live in.
    for (std::unique_ptr<MicInput>& input : m_inputs)
        input.reset();
    if (m_sdlAudio)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

MicInput* MicService::Input(int id) { return id >= 0 && id < kNumMics ? m_inputs[id].get() : nullptr; }

bool MicService::IsOpen(int id) const { return id >= 0 && id < kNumMics && m_open[id]; }

void MicService::StartSong(const std::function<long long()>& songMicroseconds)
{
    for (std::unique_ptr<MicInput>& input : m_inputs)
    {
        if (input)
            input->StartSong(songMicroseconds);
    }
}

void MicService::EndSong()
{
    for (std::unique_ptr<MicInput>& input : m_inputs)
    {
        if (input)
            input->EndSong();
    }
}

void MicService::SetOpen(int id, bool open)
{
    if (id >= 0 && id < kNumMics)
        m_open[id] = open;
}

namespace
{
ServiceSlot<MicService> s_mics;
}

MicService& Mics() { return s_mics.Get(); }
void StartMics(std::unique_ptr<MicService> mics) { s_mics.Start(std::move(mics)); }
void StopMics() { s_mics.Stop(); }
bool MicsStarted() { return s_mics.Started(); }
}
