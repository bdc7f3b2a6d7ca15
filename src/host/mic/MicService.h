#pragma once

#include <memory>
#include <set>
#include <string>

#include "host/mic/MicInput.h"
#include "host/mic/WavFedInput.h"

namespace host {

// The host's microphone service: what stands behind the capture library
// (MicLibrary.h) for microphone ids 0 and 1.
//
// Real form: Start() with the two microphone settings (see MicSpec.h):
// SDL2 capture devices, WAV files fed in step with the clock, or none.
// Test form: StartWithInputs() with inputs made in code.
//
// Tools that want the game's own capture path over a WAV start this service
// with "voice.wav" settings under the virtual clock, create the microphone
// factory and update it once per retrace.
class MicService {
 public:
  static const int kNumMics = 2;

  MicService() = default;
  MicService(const MicService&) = delete;
  MicService& operator=(const MicService&) = delete;
  ~MicService();

  // False when a setting is malformed or a WAV cannot be read; that
  // microphone is then missing and the other still works.
  bool Start(const std::string& mic1Setting, const std::string& mic2Setting,
             WavFedInput::MicrosecondsNow now);
  void StartWithInputs(std::unique_ptr<MicInput> mic1,
                       std::unique_ptr<MicInput> mic2);
  void Stop();
  bool IsStarted() const { return m_started; }

  // Null for an id without a microphone (or before Start).
  MicInput* Input(int id);
  bool IsOpen(int id) const;
  void SetOpen(int id, bool open);

 private:
  std::unique_ptr<MicInput> MakeInput(int id, const std::string& setting,
                                      const WavFedInput::MicrosecondsNow& now,
                                      bool& ok);

  bool m_started = false;
  bool m_sdlAudio = false;
  std::set<std::string> m_heldDevices;
  std::unique_ptr<MicInput> m_inputs[kNumMics];
  bool m_open[kNumMics] = {false, false};
};

MicService& Mics();

}  // namespace host
