#pragma once

#include <memory>
#include <set>
#include <string>

#include "host/mic/EchoCancelledInput.h"
#include "host/mic/MicInput.h"
#include "host/mic/MicSpec.h"
#include "host/mic/WavFedInput.h"

namespace host
{
// The host's microphone service: what stands behind the capture library
// (MicLibrary.h) for microphone ids 0 and 1.
//
// Real form: FromSettings() with the two microphone settings (see MicSpec.h):
// SDL2 capture devices, WAV files fed in step with host::Clock(), the program's own sound output, or none; each
// with the program's own sound taken out (EchoCancelledInput.h) when that is asked for.
// Test form: the constructor, with inputs made in code.
//
// Tools that want the game's own capture path over a WAV start the virtual
// clock and StartMics(MicService::FromSettings("voice.wav", "none")), create
// the microphone factory and update it once per retrace.
class MicService
{
public:
    static const int kNumMics = 2;

    // Null inputs are microphones that are not there.
    MicService(std::unique_ptr<MicInput> mic1, std::unique_ptr<MicInput> mic2);
    ~MicService();
    MicService(const MicService&) = delete;
    MicService& operator=(const MicService&) = delete;

    // A malformed setting, an unreadable WAV or a capture device that is not there is named in one line on standard
    // error; a malformed one or an unreadable WAV leaves that microphone missing, the other still works. `now`
    // times the WAVs (microseconds; host::Clock() when not given).
    static std::unique_ptr<MicService> FromSettings(const std::string& mic1Setting, const std::string& mic2Setting,
                                                    WavFedInput::MicrosecondsNow now = WavFedInput::MicrosecondsNow(),
                                                    bool cancelEcho = false);

    // Null for an id without a microphone.
    MicInput* Input(int id);
    bool IsOpen(int id) const;
    void SetOpen(int id, bool open);
    // The game starts a song: WAVs fed in step with the songs (start=song) begin again and keep to
    // `songMicroseconds`, the song's own clock (negative while it has none), until EndSong.
    void StartSong(const std::function<long long()>& songMicroseconds);
    void EndSong();
    // The program's own sound comes back this much after the console's own path (the latency measurement's delay).
    void SetEchoDelay(unsigned milliseconds);
    // While set, the microphones hear the program's own sound as it is.
    void HearOwnSound(bool hear);
    unsigned EchoDelay() const { return m_echo.delayMs; }

private:
    MicService() = default;
    std::unique_ptr<MicInput> MakeInput(int id, const std::string& setting, const WavFedInput::MicrosecondsNow& now);
    std::unique_ptr<MicInput> MakeDevice(int id, const MicSpec& spec, const std::string& setting);

    bool m_sdlAudio = false;
    std::set<std::string> m_heldDevices;
    EchoReference m_echo;
    std::unique_ptr<MicInput> m_inputs[kNumMics];
    bool m_open[kNumMics] = {false, false};
};

MicService& Mics();
void StartMics(std::unique_ptr<MicService> mics);
void StopMics();
bool MicsStarted();
}
