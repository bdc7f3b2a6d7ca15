#pragma once

#include "host/audio/AudioVoice.h"
#include "host/audio/OutputLoopback.h"
#include "host/audio/WaveFileWriter.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace FMOD
{
class System;
}

namespace host
{
// What the sound engine holds in memory: sample data and user-filled sounds, against the pool it was given.
class EngineMemory
{
public:
    void SetPool(size_t bytes);
    void Add(size_t bytes);
    void Remove(size_t bytes);
    size_t Current() const;
    size_t Most() const;
    size_t Pool() const;
    // True while no pool is set or the bytes fit in what is left of it.
    bool Fits(size_t bytes) const;

private:
    mutable std::mutex m_mutex;
    size_t m_pool = 0;
    size_t m_current = 0;
    size_t m_most = 0;
};

enum class AudioOutputForm
{
    kSdl,  // the sound card, pulled by SDL's audio thread
    kNull, // no device: mixed in clock steps when pumped, into a tap that tests read
};

// The output mixer: every voice and the sound engine summed, times the master volume, at 48 kHz stereo.
class AudioService
{
public:
    // The SDL form falls back to the null form (with a log line) when no device opens.
    explicit AudioService(AudioOutputForm form);
    ~AudioService();
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    AudioOutputForm Form() const { return m_form; }

    std::shared_ptr<AudioVoice> NewVoice(size_t capacityFrames = 4 * kAudioSampleRate);
    void RemoveVoice(const std::shared_ptr<AudioVoice>& voice);
    size_t VoiceCount() const;

    // The sound engine mixes into this output while attached.
    void AttachEngine(FMOD::System* engine);
    void DetachEngine(FMOD::System* engine);
    EngineMemory& Memory() { return m_engineMemory; }

    void SetMasterVolume(float volume);
    float MasterVolume() const;

    // Null form: mixes every whole frame between the last pump and the clock's present time. The SDL form
    // plays by itself, so this does nothing there.
    void Pump();
    // Null form: mixes this many frames at once.
    void Pull(size_t frames);
    uint64_t FramesMixed() const;

    // Null form: while enabled, everything mixed is kept (interleaved stereo) until taken.
    void SetTapEnabled(bool enabled);
    std::vector<float> TakeTap();
    // Everything mixed from now on is also written to `loopback` while it lives; adding it twice changes nothing.
    void AddLoopback(const std::shared_ptr<OutputLoopback>& loopback);
    // Everything mixed from now on also goes into a WAVE file (16-bit stereo at the output rate); false when the
    // file cannot be made.
    bool WriteOutputTo(const std::string& path);

    // The output's pull: fills frames of interleaved stereo.
    void Mix(float* out, size_t frames);

private:
    void OpenDevice();

    AudioOutputForm m_form;
    uint32_t m_device = 0;
    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<AudioVoice>> m_voices;
    std::vector<FMOD::System*> m_engines;
    EngineMemory m_engineMemory;
    float m_masterVolume = 1.0f;
    uint64_t m_framesMixed = 0;
    uint64_t m_startMicros = 0;
    bool m_tapEnabled = false;
    std::vector<float> m_tap;
    std::vector<std::weak_ptr<OutputLoopback>> m_loopbacks;
    float m_limiterGain = 1.0f;
    WaveFileWriter m_fileOut;
};

AudioService& Audio();
void StartAudio(std::unique_ptr<AudioService> audio);
void StopAudio();
bool AudioStarted();
}
