/*
 * Synthesises the keyboard's sound effects and plays them through one audio voice. Initialize
 * fills a table of finished waves once; StartSE then cuts off whatever is playing, looks its wave
 * up by id and queues it on a voice created at first need. Until Initialize has run the table is
 * empty, so StartSE does no more than stop the voice.
 */
#include "main/frontend/screens/wii/WiiSoftwareKeyboardSound.h"

#include "host/audio/Audio.h"

#include <cmath>

namespace
{
const float kPi = 3.14159265f;
// The refusals (can't type, can't delete) buzz low; opening and closing ring longer.
const unsigned long kRefusals[] = {7, 9};
const unsigned long kLongSounds[] = {1, 17};

bool IsOneOf(unsigned long id, const unsigned long (&ids)[2]) { return id == ids[0] || id == ids[1]; }

std::vector<float> MakeSound(unsigned long id)
{
    const bool refusal = IsOneOf(id, kRefusals);
    // Pitch climbs 40 Hz per id, from 700 Hz for id 0 to 1460 Hz for id 19; ids 7 and 9 leave that
    // scale.
    const float pitch = refusal ? 180.0f : 700.0f + 40.0f * static_cast<float>(id);
    const float seconds = IsOneOf(id, kLongSounds) ? 0.18f : 0.06f;
    const size_t frames = static_cast<size_t>(seconds * host::kAudioSampleRate);
    std::vector<float> sound(frames * host::kAudioChannels);
    for (size_t i = 0; i < frames; ++i)
    {
        const float t = static_cast<float>(i) / host::kAudioSampleRate;
        // Falls in a straight line from 0.25 to almost nothing, so the tone does not end in a
        // click.
        const float envelope = 0.25f * (1.0f - static_cast<float>(i) / static_cast<float>(frames));
        float value = std::sin(2.0f * kPi * pitch * t);
        if (refusal)
            value = value > 0.0f ? 0.6f : -0.6f;
        sound[2 * i] = sound[2 * i + 1] = envelope * value;
    }
    return sound;
}
}

WiiSoftwareKeyboardSound* WiiSoftwareKeyboardSound::GetInstance()
{
    static WiiSoftwareKeyboardSound s_sound;
    return &s_sound;
}

void WiiSoftwareKeyboardSound::Initialize(const char*)
{
    if (m_sounds.empty())
        for (unsigned long id = 0; id < kNumSounds; ++id)
            m_sounds.push_back(MakeSound(id));
}

void WiiSoftwareKeyboardSound::StartSE(unsigned long soundId)
{
    StopSEAll();
    if (soundId >= m_sounds.size())
        return;
    // Noted before the audio check, so LastStarted gives the id even when nothing can be heard.
    m_lastStarted = static_cast<long>(soundId);
    if (!host::AudioStarted())
        return;
    if (m_voice == nullptr)
        m_voice = host::Audio().NewVoice(host::kAudioSampleRate / 2);
    const std::vector<float>& sound = m_sounds[soundId];
    const uint64_t start = m_voice->Position();
    m_voice->Push(sound.data(), sound.size() / host::kAudioChannels, start);
    m_voice->SetPaused(false);
}

void WiiSoftwareKeyboardSound::StopSEAll()
{
    if (m_voice != nullptr)
        m_voice->Restart(m_voice->Position());
}
