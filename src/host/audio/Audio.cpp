/*
 * Mixes voices and attached sound engines into one stereo stream, limits its peaks and passes the
 * result to the device, loopbacks, a file and a tap. All output goes through Mix: SDL's audio
 * thread calls it when a device is open, and Pump or Pull calls it otherwise. One mutex guards the
 * lists, volume and counters against that thread. EngineMemory keeps its own count under a
 * separate lock.
 */
#include "host/audio/Audio.h"

#include "base/vantoPrintf.h"
#include "host/ServiceSlot.h"
#include "host/audio/EngineSystem.h"
#include "host/clock/Clock.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace host
{
namespace
{
ServiceSlot<AudioService> s_audio;

// Small blocks keep the live monitor's short lead possible later.
constexpr int kDeviceBlockFrames = 256;
// The tap keeps at most this much, so a forgotten tap cannot grow for ever.
constexpr size_t kTapLimitSamples = 120 * kAudioSampleRate * kAudioChannels;
// The master output never goes past -1 dBFS; the limiter's gain comes back with a time constant of 150 ms.
constexpr float kLimiterCeiling = 0.891f;
// The share of the missing gain regained per frame: 0.15 s at 48 kHz is 7200 frames, so about
// 0.00014.
const float kLimiterRelease = 1.0f - std::exp(-1.0f / (0.15f * kAudioSampleRate));

// Runs on SDL's audio thread. SDL counts in bytes: 2048 bytes of stereo floats are 256 frames.
void SdlPull(void* user, Uint8* stream, int bytes)
{
    auto* audio = static_cast<AudioService*>(user);
    audio->Mix(reinterpret_cast<float*>(stream), static_cast<size_t>(bytes) / (sizeof(float) * kAudioChannels));
}

// Without a clock the time stays at 0, so Pump finds nothing due.
uint64_t ClockMicros() { return ClockStarted() ? Clock().Microseconds() : 0; }
}

AudioService::AudioService(AudioOutputForm form) : m_form(form), m_startMicros(ClockMicros())
{
    if (m_form == AudioOutputForm::kSdl)
        OpenDevice();
}

AudioService::~AudioService()
{
    // The callback holds a pointer to this object, so the device is closed before the members it
    // uses are destroyed.
    if (m_device != 0)
    {
        SDL_CloseAudioDevice(m_device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

// Either failure switches m_form to kNull, which lets Pump take over the mixing.
void AudioService::OpenDevice()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        vantoPrintf("No sound output (%s); mixing without a device\n", SDL_GetError());
        m_form = AudioOutputForm::kNull;
        return;
    }
    SDL_AudioSpec want{};
    want.freq = kAudioSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kAudioChannels;
    want.samples = kDeviceBlockFrames;
    want.callback = SdlPull;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The final 0 allows no format changes, so SDL converts for the hardware and Mix can count on
    // 48 kHz float stereo.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (m_device == 0)
    {
        vantoPrintf("No sound output (%s); mixing without a device\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_form = AudioOutputForm::kNull;
        return;
    }
    // SDL opens devices paused; the callback starts running from here.
    SDL_PauseAudioDevice(m_device, 0);
}

std::shared_ptr<AudioVoice> AudioService::NewVoice(size_t capacityFrames)
{
    // Allocated before the lock is taken, so that filling a large ring does not hold up the mixer.
    auto voice = std::make_shared<AudioVoice>(capacityFrames);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_voices.push_back(voice);
    return voice;
}

void AudioService::RemoveVoice(const std::shared_ptr<AudioVoice>& voice)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_voices.erase(std::remove(m_voices.begin(), m_voices.end(), voice), m_voices.end());
}

size_t AudioService::VoiceCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_voices.size();
}

void AudioService::AttachEngine(FMOD::System* engine)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_engines.push_back(engine);
}

// Mix holds the same mutex throughout, so once this returns no mix is still using the engine.
void AudioService::DetachEngine(FMOD::System* engine)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_engines.erase(std::remove(m_engines.begin(), m_engines.end(), engine), m_engines.end());
}

void AudioService::SetMasterVolume(float volume)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_masterVolume = std::clamp(volume, 0.0f, 1.0f);
}

float AudioService::MasterVolume() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_masterVolume;
}

void AudioService::Pump()
{
    if (m_form != AudioOutputForm::kNull)
        return;
    uint64_t now = ClockMicros();
    // Counted from the start time and not from the last pump, so rounding errors do not add up. At
    // 48 kHz, 16667 microseconds give 800 frames and 33333 give 1600 in total, so the second pump
    // mixes another 800.
    uint64_t due = now > m_startMicros ? ((now - m_startMicros) * kAudioSampleRate + 500000ull) / 1000000ull : 0;
    uint64_t mixed = FramesMixed();
    if (due > mixed)
        Pull(static_cast<size_t>(due - mixed));
}

// Mixes through a scratch block: 600 frames go as 256, 256 and 88. Mix takes the lock itself, so
// it must not be held here.
void AudioService::Pull(size_t frames)
{
    std::vector<float> block(static_cast<size_t>(kDeviceBlockFrames) * kAudioChannels);
    while (frames > 0)
    {
        size_t step = std::min<size_t>(frames, kDeviceBlockFrames);
        Mix(block.data(), step);
        frames -= step;
    }
}

uint64_t AudioService::FramesMixed() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_framesMixed;
}

void AudioService::SetTapEnabled(bool enabled)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_tapEnabled = enabled;
    if (!enabled)
        m_tap.clear();
}

std::vector<float> AudioService::TakeTap()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<float> taken;
    // The swap hands over the samples without copying them and leaves the tap empty.
    taken.swap(m_tap);
    return taken;
}

void AudioService::AddLoopback(const std::shared_ptr<OutputLoopback>& loopback)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const std::weak_ptr<OutputLoopback>& known : m_loopbacks)
    {
        // An expired entry locks to null, so it does not match a live loopback.
        if (known.lock() == loopback)
            return;
    }
    m_loopbacks.push_back(loopback);
}

bool AudioService::WriteOutputTo(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_fileOut.Open(path);
}

// Holds the mutex for the whole block, so voices, engines and volume cannot change midway. Voices
// and engines add to the buffer, which is why it is cleared first.
void AudioService::Mix(float* out, size_t frames)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::fill(out, out + frames * kAudioChannels, 0.0f);
    for (auto& voice : m_voices)
        voice->MixInto(out, frames);
    for (FMOD::System* engine : m_engines)
        engine->MixInto(out, frames);
    // A peak limiter on the master: loud sounds on top of each other are turned down at once, never clipped, and
    // come back up over a fraction of a second.
    for (size_t frame = 0; frame < frames; ++frame)
    {
        float* sample = out + frame * kAudioChannels;
        float peak = 0.0f;
        for (size_t c = 0; c < kAudioChannels; ++c)
        {
            sample[c] *= m_masterVolume;
            peak = std::max(peak, std::fabs(sample[c]));
        }
        // Takes the lower of the gain this peak needs and the slowly recovering one. A peak of
        // 1.782 pulls the gain to 0.5 in the same frame. Both channels share it, which keeps the
        // stereo balance.
        m_limiterGain = std::min(peak > kLimiterCeiling ? kLimiterCeiling / peak : 1.0f,
                                 m_limiterGain + (1.0f - m_limiterGain) * kLimiterRelease);
        // Non-finite samples become silence. A NaN leaves the peak alone, because std::max keeps
        // its first argument when the comparison fails; an infinity brings the gain down to 0,
        // from where it recovers.
        for (size_t c = 0; c < kAudioChannels; ++c)
            sample[c] = std::isfinite(sample[c]) ? sample[c] * m_limiterGain : 0.0f;
    }
    // A microphone that went takes its loopback with it.
    m_loopbacks.erase(std::remove_if(m_loopbacks.begin(), m_loopbacks.end(),
                                     [](const std::weak_ptr<OutputLoopback>& l) { return l.expired(); }),
                      m_loopbacks.end());
    // These get the limited signal along with the number of the block's first frame, so the
    // counter must not advance until afterwards.
    for (const std::weak_ptr<OutputLoopback>& loopback : m_loopbacks)
    {
        if (std::shared_ptr<OutputLoopback> alive = loopback.lock())
            alive->Write(out, frames, m_framesMixed);
    }
    m_framesMixed += frames;
    m_fileOut.Write(out, frames);
    // A block that would pass the limit is left out whole; the tap keeps its oldest samples, not
    // its newest.
    if (m_tapEnabled && m_tap.size() + frames * kAudioChannels <= kTapLimitSamples)
        m_tap.insert(m_tap.end(), out, out + frames * kAudioChannels);
}

void EngineMemory::SetPool(size_t bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pool = bytes;
}

void EngineMemory::Add(size_t bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_current += bytes;
    m_most = std::max(m_most, m_current);
}

// Clamped, because removing more than is counted would wrap the unsigned total.
void EngineMemory::Remove(size_t bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_current -= std::min(m_current, bytes);
}

size_t EngineMemory::Current() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_current;
}

size_t EngineMemory::Most() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_most;
}

size_t EngineMemory::Pool() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pool;
}

bool EngineMemory::Fits(size_t bytes) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // With a pool of 100 and 70 in use, 30 bytes fit and 31 do not. If use exceeds the pool, the
    // remainder is 0 and does not wrap.
    return m_pool == 0 || bytes <= m_pool - std::min(m_pool, m_current);
}

AudioService& Audio() { return s_audio.Get(); }
void StartAudio(std::unique_ptr<AudioService> audio) { s_audio.Start(std::move(audio)); }
void StopAudio() { s_audio.Stop(); }
bool AudioStarted() { return s_audio.Started(); }
}
