/*
 * Plays 16-bit samples: a Channel steps through a Sound with a fixed-point position, resamples it
 * and adds it to a stereo float buffer. The System's one mutex guards the playing state; the
 * public setters take it themselves, while Reset and Render take no lock. A channel's head DSP
 * unit calls Render when the mix is pulled. Channels ended by a call are gathered under the lock
 * and handed to DeliverEnds after it is let go.
 */
#include "host/audio/EngineSystem.h"

#include "host/audio/Audio.h"
#include "host/audio/EngineDsp.h"

#include <algorithm>

namespace FMOD
{
// ---- Sound ----

Sound::Sound(System* system, const int16_t* pcm, unsigned frames, unsigned channels, unsigned rate, bool loop)
    : m_system(system), m_pcm(pcm), m_frames(frames), m_channels(channels), m_rate(rate), m_loop(loop)
{
}

FMOD_RESULT Sound::release()
{
    System* system = m_system; // this sound is gone after the next call
    std::vector<Channel*> ended;
    {
        std::lock_guard<std::mutex> lock(system->m_mutex);
        system->ReleaseSoundLocked(this, ended);
    }
    // Called with the mutex free: it is not recursive, so code reached from here that used a
    // channel method would otherwise deadlock. The local pointer is needed because this sound no
    // longer exists.
    system->DeliverEnds(ended);
    return FMOD_OK;
}

FMOD_RESULT Sound::getLength(unsigned int* length, unsigned int unit)
{
    if (!length)
        return FMOD_ERR_BAD_ARGUMENT;
    // The product is taken in 64 bits: in 32 it would overflow above 4,294,967 frames, about 89
    // seconds at 48 kHz. 24000 frames at 48000 Hz give 500 ms.
    if (unit == kTimeUnitMs)
        *length = static_cast<unsigned>(static_cast<uint64_t>(m_frames) * 1000 / m_rate);
    else if (unit == kTimeUnitPcmBytes)
        *length = m_frames * m_channels * 2;
    else
        return FMOD_ERR_BAD_ARGUMENT;
    return FMOD_OK;
}

// Gives pointers straight into the sound's own samples and treats them as a ring. With 1000 bytes,
// offset 900 and length 300 give 100 bytes at 900 in the first span and 200 bytes at 0 in the
// second. A range that fits leaves span2 null and length2 zero.
FMOD_RESULT Sound::lock(unsigned int offset, unsigned int length, void** span1, void** span2, unsigned int* length1,
                        unsigned int* length2)
{
    if (!span1 || !span2 || !length1 || !length2)
        return FMOD_ERR_BAD_ARGUMENT;
    unsigned bytes = m_frames * m_channels * 2;
    // Only a sound with samples in m_owned can be locked. The offset must lie inside the data,
    // while the length may be as much as the whole of it.
    if (m_owned.empty() || offset >= bytes || length > bytes)
        return FMOD_ERR_BAD_ARGUMENT;
    auto* base = reinterpret_cast<char*>(m_owned.data());
    *span1 = base + offset;
    *length1 = std::min(length, bytes - offset);
    *length2 = length - *length1;
    *span2 = *length2 ? base : nullptr;
    return FMOD_OK;
}

// Writes went directly into m_owned, so there is nothing to copy back and the arguments are
// ignored.
FMOD_RESULT Sound::unlock(void*, void*, unsigned int, unsigned int)
{
    return m_owned.empty() ? FMOD_ERR_WRONG_STATE : FMOD_OK;
}

// ---- ChannelGroup ----

FMOD_RESULT ChannelGroup::setVolume(float volume)
{
    std::lock_guard<std::mutex> lock(m_system->m_mutex);
    // Only the lower end is held; unlike a channel's volume, a group's may be above 1.
    m_volume = std::max(0.0f, volume);
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getVolume(float* volume)
{
    if (!volume)
        return FMOD_ERR_BAD_ARGUMENT;
    std::lock_guard<std::mutex> lock(m_system->m_mutex);
    *volume = m_volume;
    return FMOD_OK;
}

FMOD_RESULT ChannelGroup::getDSPHead(DSP** head)
{
    if (!head)
        return FMOD_ERR_BAD_ARGUMENT;
    *head = m_head;
    return FMOD_OK;
}

// ---- Channel ----

Channel::Channel(System* system, int index) : m_system(system), m_index(index), m_head(new DSP(system, 0, this)) {}

// The head unit is made in the constructor and belongs to the channel; Reset leaves it alone.
Channel::~Channel() { delete m_head; }

// Clears what one playing left behind, so the channel can take another sound. m_inUse is not
// touched. m_step becomes 0, which would hold Render on one frame, so the step has to be set again
// along with the sound.
void Channel::Reset()
{
    m_sound = nullptr;
    m_ended = false;
    m_paused = false;
    m_volume = 1.0f;
    m_position = 0;
    m_step = 0;
    m_fadeTotal = 0;
    m_fadeLeft = 0;
    m_userData = nullptr;
    m_callback = nullptr;
}

FMOD_RESULT Channel::setVolume(float volume)
{
    std::lock_guard<std::mutex> lock(m_system->m_mutex);
    // The object can outlive its use, so a kept pointer may lead to an idle channel; this flag
    // tells the two apart.
    if (!m_inUse)
        return FMOD_ERR_STALE_HANDLE;
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    return FMOD_OK;
}

FMOD_RESULT Channel::getVolume(float* volume)
{
    if (!volume)
        return FMOD_ERR_BAD_ARGUMENT;
    std::lock_guard<std::mutex> lock(m_system->m_mutex);
    if (!m_inUse)
        return FMOD_ERR_STALE_HANDLE;
    *volume = m_volume;
    return FMOD_OK;
}

FMOD_RESULT Channel::setPaused(bool paused)
{
    std::lock_guard<std::mutex> lock(m_system->m_mutex);
    if (!m_inUse)
        return FMOD_ERR_STALE_HANDLE;
    m_paused = paused;
    return FMOD_OK;
}

FMOD_RESULT Channel::getPaused(bool* paused)
{
    if (!paused)
        return FMOD_ERR_BAD_ARGUMENT;
    std::lock_guard<std::mutex> lock(m_system->m_mutex);
    if (!m_inUse)
        return FMOD_ERR_STALE_HANDLE;
    *paused = m_paused;
    return FMOD_OK;
}

// A sound that has run out counts as not playing even while the channel is still in use, because
// Render sets m_ended and leaves m_inUse. An idle channel answers false, not an error.
FMOD_RESULT Channel::isPlaying(bool* playing)
{
    if (!playing)
        return FMOD_ERR_BAD_ARGUMENT;
    std::lock_guard<std::mutex> lock(m_system->m_mutex);
    *playing = m_inUse && !m_ended;
    return FMOD_OK;
}

FMOD_RESULT Channel::stop()
{
    std::vector<Channel*> ended;
    {
        std::lock_guard<std::mutex> lock(m_system->m_mutex);
        if (!m_inUse)
            return FMOD_ERR_STALE_HANDLE;
        m_system->StopLocked(*this, ended);
    }
    m_system->DeliverEnds(ended);
    return FMOD_OK;
}

FMOD_RESULT Channel::getPosition(unsigned int* position, unsigned int unit)
{
    if (!position)
        return FMOD_ERR_BAD_ARGUMENT;
    std::lock_guard<std::mutex> lock(m_system->m_mutex);
    if (!m_inUse || !m_sound)
        return FMOD_ERR_STALE_HANDLE;
    // m_position is 32.32 fixed point: the whole frame in the upper half, the fraction in the
    // lower. Render can step beyond the last frame, hence the cap.
    uint64_t frame = std::min<uint64_t>(m_position >> 32, m_sound->m_frames);
    if (unit == kTimeUnitMs)
        *position = static_cast<unsigned>(frame * 1000 / m_sound->m_rate);
    else if (unit == kTimeUnitPcmBytes)
        *position = static_cast<unsigned>(frame * m_sound->m_channels * 2);
    else
        return FMOD_ERR_BAD_ARGUMENT;
    return FMOD_OK;
}

FMOD_RESULT Channel::setPosition(unsigned int position, unsigned int unit)
{
    std::lock_guard<std::mutex> lock(m_system->m_mutex);
    if (!m_inUse || !m_sound)
        return FMOD_ERR_STALE_HANDLE;
    uint64_t frame;
    // Both units round down to a whole frame: 1500 ms at 44100 Hz is frame 66150, and byte 10 of a
    // stereo sound is frame 2.
    if (unit == kTimeUnitMs)
        frame = static_cast<uint64_t>(position) * m_sound->m_rate / 1000;
    else if (unit == kTimeUnitPcmBytes)
        frame = position / (m_sound->m_channels * 2);
    else
        return FMOD_ERR_BAD_ARGUMENT;
    // The end itself is refused too, so an accepted position has a frame to play. An empty sound
    // accepts none.
    if (frame >= m_sound->m_frames)
        return FMOD_ERR_BAD_ARGUMENT;
    m_position = frame << 32;
    return FMOD_OK;
}

// Works on an idle channel as well, but Reset clears the value.
FMOD_RESULT Channel::setUserData(void* data)
{
    std::lock_guard<std::mutex> lock(m_system->m_mutex);
    m_userData = data;
    return FMOD_OK;
}

FMOD_RESULT Channel::getUserData(void** data)
{
    if (!data)
        return FMOD_ERR_BAD_ARGUMENT;
    std::lock_guard<std::mutex> lock(m_system->m_mutex);
    *data = m_userData;
    return FMOD_OK;
}

FMOD_RESULT Channel::setCallback(FMOD_CHANNEL_CALLBACK callback)
{
    std::lock_guard<std::mutex> lock(m_system->m_mutex);
    if (!m_inUse)
        return FMOD_ERR_STALE_HANDLE;
    // Reset drops the callback, so it has to be set again for the next use of the channel.
    m_callback = callback;
    return FMOD_OK;
}

// Needs no lock or in-use test, since the head unit stays the same for the channel's whole life.
FMOD_RESULT Channel::getDSPHead(DSP** head)
{
    if (!head)
        return FMOD_ERR_BAD_ARGUMENT;
    *head = m_head;
    return FMOD_OK;
}

FMOD_RESULT Channel::getCurrentSound(Sound** sound)
{
    if (!sound)
        return FMOD_ERR_BAD_ARGUMENT;
    std::lock_guard<std::mutex> lock(m_system->m_mutex);
    *sound = m_inUse ? m_sound : nullptr;
    return FMOD_OK;
}

FMOD_RESULT Channel::FadeOut(unsigned milliseconds)
{
    // stop takes the mutex itself, so this has to come before the lock below. A total of 0 would
    // also mean no fade to Render.
    if (milliseconds == 0)
        return stop();
    std::lock_guard<std::mutex> lock(m_system->m_mutex);
    if (!m_inUse)
        return FMOD_ERR_STALE_HANDLE;
    // Counted in output frames, whatever the sound's own rate: 500 ms are 24000 frames. A second
    // call during a fade starts again from full gain.
    m_fadeTotal = static_cast<unsigned>(static_cast<uint64_t>(milliseconds) * host::kAudioSampleRate / 1000);
    m_fadeLeft = m_fadeTotal;
    return FMOD_OK;
}

// Adds to out and does not clear it, so the caller must supply a buffer that already holds silence
// or other sound.
void Channel::Render(float* out, size_t frames)
{
    if (!Playing())
        return;
    const int16_t* pcm = m_sound->m_pcm;
    const uint64_t count = m_sound->m_frames;
    const bool loop = m_sound->m_loop;
    const bool stereo = m_sound->m_channels == 2;
    // Brings 16-bit samples into the range -1 to 1: at full volume -32768 becomes -1.
    const float scale = m_volume / 32768.0f;
    // Without this an empty looping sound would reach the modulo below and divide by zero. It
    // stays silent without ending.
    if (count == 0)
    {
        m_ended = !loop;
        return;
    }
    for (size_t i = 0; i < frames; ++i)
    {
        uint64_t index = m_position >> 32;
        if (index >= count)
        {
            if (!loop)
            {
                m_ended = true;
                return;
            }
            // Modulo and not one subtraction, since a large step can pass a short sound more than
            // once. With 100 frames, index 103 becomes 3, and the fraction is kept so the pitch
            // runs on evenly.
            index %= count;
            m_position = (index << 32) | (m_position & 0xffffffffu);
        }
        float gain = scale;
        // A non-zero total marks a running fade. With a total of 4 the gains are 4/4, 3/4, 2/4 and
        // 1/4, and the frame after that ends the channel.
        if (m_fadeTotal)
        {
            if (m_fadeLeft == 0)
            {
                m_ended = true;
                return;
            }
            gain *= static_cast<float>(m_fadeLeft--) / static_cast<float>(m_fadeTotal);
        }
        // The frame to blend towards. The last one blends with itself, or with frame 0 in a loop
        // so that the join is smooth as well.
        uint64_t next = index + 1 < count ? index + 1 : (loop ? 0 : index);
        // Turns the lower 32 bits into 0 to 1. At a quarter, samples 100 and 200 give 125.
        float frac = static_cast<float>(m_position & 0xffffffffu) * (1.0f / 4294967296.0f);
        if (stereo)
        {
            float l0 = pcm[index * 2], l1 = pcm[next * 2];
            float r0 = pcm[index * 2 + 1], r1 = pcm[next * 2 + 1];
            out[i * 2] += (l0 + (l1 - l0) * frac) * gain;
            out[i * 2 + 1] += (r0 + (r1 - r0) * frac) * gain;
        }
        else
        {
            float a = pcm[index], b = pcm[next];
            float v = (a + (b - a) * frac) * gain;
            out[i * 2] += v;
            out[i * 2 + 1] += v;
        }
        // A step of 1.5 in 32.32 moves three source frames on for two output frames.
        m_position += m_step;
    }
    // Catches a sound whose last frame was also the last of this block; otherwise it would count
    // as playing until the next Render.
    if (!loop && (m_position >> 32) >= count)
        m_ended = true;
}
}
