/*
 * Builds the source behind each microphone from its setting and keeps what the sources share: the
 * set of held capture devices, the echo reference and one open flag per id. FromSettings parses
 * each setting, makes a device, a WAV feed, a loopback or nothing, and wraps the result in the
 * echo canceller when asked. Song starts and ends are then passed on to the sources that exist. A
 * setting that cannot be parsed leaves its own id null without stopping the other.
 */
#include "host/mic/MicService.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include <SDL2/SDL.h>

#include "base/vantoPrintf.h"
#include "host/ServiceSlot.h"
#include "host/clock/Clock.h"
#include "host/mic/LoopbackInput.h"
#include "host/mic/MicFormat.h"
#include "host/mic/MicSpec.h"
#include "host/mic/SdlCaptureInput.h"
#include "host/mic/WavSampleStream.h"

namespace host
{
namespace
{
// Room for the longest delay the game keeps, the console's path and a device's buffer.
const size_t kEchoKeptFrames = (size_t)kMicSampleRate * 2;
// The most a saved delay may ask for; save data may hold anything.
const unsigned kMostEchoDelayMs = 1000;

// As every host setting the program cannot use is named: the variable, its value, what it may be, what is done.
void Reject(int id, const std::string& value, const std::string& expected, const std::string& instead)
{
    // Ids count from 0 and the variables from 1, so id 0 is named TRILLO_MIC1.
    std::fprintf(stderr, "TRILLO_MIC%d=\"%s\" is not %s; %s\n", id + 1, value.c_str(), expected.c_str(),
                 instead.c_str());
}

// The capture devices there are, quoted, for a line that says which.
std::string CaptureDevices()
{
    // Two devices A and B come out as: there are "A", "B".
    std::string names;
    for (const std::string& name : SdlCaptureInput::DeviceNames())
        names += (names.empty() ? "\"" : ", \"") + name + "\"";
    return names.empty() ? "there are none" : "there are " + names;
}
}

std::unique_ptr<MicInput> MicService::MakeDevice(int id, const MicSpec& spec, const std::string& setting)
{
    // Started once, by the first microphone that needs a device; the flag tells the destructor
    // that there is something to release. WAV and loopback microphones do not come through here.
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
    const bool present = input->IsPresent();
    vantoPrintf("Microphone %d: %s\n", id + 1,
                present ? "a capture device is available" : "missing until a capture device appears");
    if (!present && spec.kind == MicSpec::kNamedDevice)
        Reject(id, setting, "none, a WAV file, loopback or a capture device present (" + CaptureDevices() + ")",
               "microphone " + std::to_string(id + 1) + " is missing until a device of that name appears");
    // An absent device still gets its input, since the device list is read afresh at each probe
    // and each open; one plugged in later is then found without building the service again.
    return input;
}

// Null stands both for a microphone that is switched off and for one whose setting failed, so
// callers treat the two alike; only the printed lines tell them apart.
std::unique_ptr<MicInput> MicService::MakeInput(int id, const std::string& setting,
                                                const WavFedInput::MicrosecondsNow& now)
{
    MicSpec spec;
    std::string error;
    if (!ParseMicSpec(setting, spec, error))
    {
        vantoPrintf("Microphone %d: %s\n", id + 1, error.c_str());
        Reject(id, setting, "a form the microphones take (" + error + ")",
               "microphone " + std::to_string(id + 1) + " is missing");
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
    {
        std::unique_ptr<WavSampleStream> voice;
        // The file is opened only when a voice was named. Without one the pointer stays null,
        // which is no error.
        if (!spec.voice.empty() && !(voice = WavSampleStream::OpenFile(spec.voice, error)))
        {
            Reject(id, setting, "a loopback with a voice it can read ('" + spec.voice + "': " + error + ")",
                   "microphone " + std::to_string(id + 1) + " is missing");
            return nullptr;
        }
        vantoPrintf("Microphone %d: hears the sound output %.0f ms late\n", id + 1, spec.delayMs);
        return std::unique_ptr<MicInput>(new LoopbackInput(spec, now, std::move(voice)));
    }
    case MicSpec::kDefaultDevice:
    case MicSpec::kNamedDevice:
        return MakeDevice(id, spec, setting);
    }
    // Each kind returns inside the switch, so only a value outside the enum gets here.
    return nullptr;
}

MicService::MicService(std::unique_ptr<MicInput> mic1, std::unique_ptr<MicInput> mic2)
{
    m_inputs[0] = std::move(mic1);
    m_inputs[1] = std::move(mic2);
}

std::unique_ptr<MicService> MicService::FromSettings(const std::string& mic1Setting, const std::string& mic2Setting,
                                                     WavFedInput::MicrosecondsNow now, bool cancelEcho)
{
    if (!now)
        now = [] { return (long long)Clock().Microseconds(); };
    std::unique_ptr<MicService> service(new MicService());
    // Set before the loop below, which hands m_echo to the inputs it wraps. It is given room for
    // 96000 frames, two seconds at 48 kHz.
    service->m_echo.output = std::make_shared<OutputLoopback>(kEchoKeptFrames);
    const std::string settings[kNumMics] = {mic1Setting, mic2Setting};
    for (int id = 0; id < kNumMics; ++id)
    {
        std::unique_ptr<MicInput> input = service->MakeInput(id, settings[id], now);
        // A null input is not wrapped: a wrapper around nothing would make Input() report a
        // microphone where there is none.
        if (input && cancelEcho)
            input.reset(new EchoCancelledInput(std::move(input), service->m_echo));
        service->m_inputs[id] = std::move(input);
    }
    if (cancelEcho)
        vantoPrintf("Microphones: the program's own sound is taken out\n");
    return service;
}

// A saved delay of 1500 is held at 1000, and EchoDelay() then gives 1000 as well.
void MicService::SetEchoDelay(unsigned milliseconds) { m_echo.delayMs = std::min(milliseconds, kMostEchoDelayMs); }

void MicService::HearOwnSound(bool hear) { m_echo.hearOwnSound = hear; }

MicService::~MicService()
{
    // Devices close before the audio subsystem they live in.
    for (std::unique_ptr<MicInput>& input : m_inputs)
        input.reset();
    // Balances the one SDL_InitSubSystem in MakeDevice. SDL counts these calls, so another user of
    // the audio subsystem keeps it running.
    if (m_sdlAudio)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// An id out of range looks the same as a missing microphone, so callers need just one null check.
MicInput* MicService::Input(int id) { return id >= 0 && id < kNumMics ? m_inputs[id].get() : nullptr; }

bool MicService::IsOpen(int id) const { return id >= 0 && id < kNumMics && m_open[id]; }

// Sources that do not keep time with songs can ignore this: MicInput's own versions of both song
// calls do nothing.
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

// Only bookkeeping for the capture library; the source itself is opened and read through Input().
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
// To be asked before Mics() wherever the service may not be running, as the capture library does.
bool MicsStarted() { return s_mics.Started(); }
}
