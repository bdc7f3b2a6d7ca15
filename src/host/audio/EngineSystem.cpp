/*
 * Owns the sounds, channels and effect units of one engine and mixes them into the host's float
 * output. The program's calls and the mixer share this state under m_mutex, and MixInto pulls
 * audio block by block from the master group's head unit. A channel ends in two steps: it is
 * marked and listed under the lock, then its callback runs with the lock released, and after that
 * it is free for a new play. Create must come first, then init to build the channels, then plays
 * with regular calls to update, and release last.
 */
#include "host/audio/EngineSystem.h"

#include "host/audio/Audio.h"
#include "host/audio/EngineDsp.h"
#include "host/audio/EngineEffects.h"
#include "host/audio/WaveImage.h"

#include <algorithm>
#include <cstdio>

namespace FMOD
{
namespace
{
// Blocks of the graph: short, so the live monitor's lead of a few milliseconds holds.
constexpr size_t kBlockFrames = 256;

// Reads chunks until one comes short: a whole file, front to back, never seeking.
template <class ReadChunk>
void ReadToEnd(std::vector<uint8_t>& data, ReadChunk readChunk)
{
    constexpr unsigned kChunk = 64 * 1024;
    for (;;)
    {
        size_t at = data.size();
        data.resize(at + kChunk);
        // The clamp keeps a reader that reports more than it was asked for from leaving unread
        // bytes in data.
        unsigned got = std::min(readChunk(data.data() + at, kChunk), kChunk);
        data.resize(at + got);
        // A 100,000 byte file takes reads of 65,536 and 34,464; one of exactly 65,536 needs a
        // second read that returns 0.
        if (got < kChunk)
            return;
    }
}

// Source frames per output frame in 32.32 fixed point: a sound at half the output rate gives
// 0x80000000, so its position moves one source frame every two output frames.
uint64_t StepFor(unsigned rate) { return (static_cast<uint64_t>(rate) << 32) / host::kAudioSampleRate; }
}

// ---- System ----

System::System(host::AudioService* output, host::EngineMemory* memory)
    : m_output(output), m_memory(memory), m_master(this)
{
    // This unit is not listed in m_units, so the destructor deletes it on its own, after the
    // channels whose heads feed it.
    m_master.m_head = new DSP(this, kDspTypeMixer, nullptr);
    m_master.m_head->m_active = true;
}

System::~System()
{
    for (Sound* sound : m_sounds)
    {
        // A sound over borrowed PCM has an empty m_owned and so gives nothing back to the pool.
        m_memory->Remove(sound->m_owned.size() * sizeof(int16_t));
        delete sound;
    }
    for (DSP* unit : m_units)
        delete unit;
    m_channels.clear();
    delete m_master.m_head;
}

FMOD_RESULT System::Create(System** system)
{
    if (!system)
        return FMOD_ERR_BAD_ARGUMENT;
    *system = nullptr;
    if (!host::AudioStarted())
        return FMOD_ERR_NO_OUTPUT;
    host::AudioService& output = host::Audio();
    *system = new System(&output, &output.Memory());
    // Attaching comes last because the output may ask for a mix from here on, which needs the
    // master's head in place.
    output.AttachEngine(*system);
    return FMOD_OK;
}

FMOD_RESULT System::init(int maxChannels)
{
    if (maxChannels <= 0 || maxChannels > 4093)
        return FMOD_ERR_BAD_ARGUMENT;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Channels are built once; a second init is refused, so Channel pointers already handed out
    // stay valid.
    if (!m_channels.empty())
        return FMOD_ERR_WRONG_STATE;
    for (int i = 0; i < maxChannels; ++i)
    {
        m_channels.emplace_back(new Channel(this, i));
        m_master.m_head->AddInputLocked(m_channels.back()->m_head);
    }
    return FMOD_OK;
}

FMOD_RESULT System::release()
{
    // The output may have been replaced or stopped before the engine (at exit, or between tests).
    if (host::AudioStarted() && &host::Audio() == m_output)
        m_output->DetachEngine(this);
    // Channels, sounds and units go with the system, so no member may be touched after this.
    delete this;
    return FMOD_OK;
}

FMOD_RESULT System::update()
{
    // The null output advances with the clock; the device form plays by itself.
    m_output->Pump();
    // Gathered here under the lock, called back later without it. Pump ran before the lock was
    // taken because MixInto takes the same one.
    std::vector<Channel*> ended;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto& channel : m_channels)
            if (channel->m_inUse && channel->m_ended)
                StopLocked(*channel, ended);
    }
    DeliverEnds(ended);
    return FMOD_OK;
}

// Needs the lock held. Clearing m_inUse silences the channel, while m_endPending keeps playSound
// from reusing it. The caller must pass the list to DeliverEnds after unlocking, or the channel
// stays reserved.
void System::StopLocked(Channel& channel, std::vector<Channel*>& ended)
{
    channel.m_inUse = false;
    channel.m_ended = false;
    channel.m_endPending = true;
    ended.push_back(&channel);
}

// Must be called without the lock: std::mutex is not recursive, so a callback that calls back into
// the engine would deadlock.
void System::DeliverEnds(const std::vector<Channel*>& ended)
{
    for (Channel* channel : ended)
    {
        FMOD_CHANNEL_CALLBACK callback;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            callback = channel->m_callback;
        }
        if (callback)
            callback(channel, FMOD_CHANNEL_CALLBACKTYPE_END, nullptr, nullptr);
        // The channel becomes free only now, so a play started inside the callback cannot be given
        // the channel that is still ending.
        std::lock_guard<std::mutex> lock(m_mutex);
        channel->m_endPending = false;
        channel->m_sound = nullptr;
    }
}

void System::ReleaseSoundLocked(Sound* sound, std::vector<Channel*>& ended)
{
    for (auto& channel : m_channels)
        if (channel->m_sound == sound && channel->m_inUse)
            StopLocked(*channel, ended);
    // This also reaches channels already stopped but waiting for their callback, which would
    // otherwise keep a pointer to the deleted sound.
    for (auto& channel : m_channels)
        if (channel->m_sound == sound)
            channel->m_sound = nullptr;
    m_sounds.erase(std::remove(m_sounds.begin(), m_sounds.end(), sound), m_sounds.end());
    m_memory->Remove(sound->m_owned.size() * sizeof(int16_t));
    delete sound;
}

FMOD_RESULT System::setFileSystem(FMOD_FILE_OPENCALLBACK open, FMOD_FILE_CLOSECALLBACK close,
                                  FMOD_FILE_READCALLBACK read, FMOD_FILE_SEEKCALLBACK seek, int)
{
    // ReadFile uses these only when open, close and read are all set, and the C library's files
    // otherwise.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_open = open;
    m_close = close;
    m_read = read;
    m_seek = seek;
    return FMOD_OK;
}

FMOD_RESULT System::createSound(const char* nameOrData, unsigned int mode, FMOD_CREATESOUNDEXINFO* info, Sound** sound)
{
    if (!sound)
        return FMOD_ERR_BAD_ARGUMENT;
    *sound = nullptr;
    if (mode & kModeFromMemory)
        return createStream(nameOrData, mode, info, sound);
    if (!(mode & kModeUserFilled) || !info || info->format != FMOD_SOUND_FORMAT_PCM16 || info->numchannels < 1 ||
        info->numchannels > 2 || info->defaultfrequency <= 0 || info->defaultfrequency > 192000 || info->length == 0 ||
        info->length > (64u << 20))
        return FMOD_ERR_BAD_ARGUMENT;
    unsigned channels = static_cast<unsigned>(info->numchannels);
    // Length is in bytes and a partial frame is dropped: 1001 bytes of stereo make 250 frames, or
    // 1000 bytes.
    unsigned frames = info->length / (2 * channels);
    if (!m_memory->Fits(static_cast<size_t>(frames) * channels * sizeof(int16_t)))
        return FMOD_ERR_POOL_FULL;
    auto* made = new Sound(this, nullptr, frames, channels, static_cast<unsigned>(info->defaultfrequency),
                           (mode & kModeLoop) != 0);
    made->m_owned.assign(static_cast<size_t>(frames) * channels, 0);
    // m_pcm points into m_owned, so the vector must not be resized after this.
    made->m_pcm = made->m_owned.data();
    // The same byte count is taken off again when the sound is deleted, which keeps the pool's
    // total right.
    m_memory->Add(made->m_owned.size() * sizeof(int16_t));
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sounds.push_back(made);
    *sound = made;
    return FMOD_OK;
}

FMOD_RESULT System::createStream(const char* nameOrData, unsigned int mode, FMOD_CREATESOUNDEXINFO* info, Sound** sound)
{
    if (!sound)
        return FMOD_ERR_BAD_ARGUMENT;
    *sound = nullptr;
    // Only memory images are streamed here; the program names no sound files.
    if (!(mode & kModeFromMemory) || !info || !nameOrData)
        return FMOD_ERR_UNSUPPORTED;
    host::WaveImage image;
    if (!host::ParseWaveImage(nameOrData, info->length, image))
        return FMOD_ERR_BAD_WAVE;
    return CreatePcmSound(image.pcm, image.frames, image.channels, image.rate, (mode & kModeLoop) != 0, sound);
}

FMOD_RESULT System::CreatePcmSound(const int16_t* pcm, unsigned frames, unsigned channels, unsigned rate, bool loop,
                                   Sound** sound)
{
    // Null PCM is accepted only for a sound of zero frames.
    if (!sound || (frames && !pcm) || channels < 1 || channels > 2 || rate == 0 || rate > 192000)
        return FMOD_ERR_BAD_ARGUMENT;
    auto* made = new Sound(this, pcm, frames, channels, rate, loop);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sounds.push_back(made);
    *sound = made;
    return FMOD_OK;
}

FMOD_RESULT System::playSound(int channelIndex, Sound* sound, bool paused, Channel** channel)
{
    if (channel)
        *channel = nullptr;
    if (!sound)
        return FMOD_ERR_BAD_ARGUMENT;
    std::lock_guard<std::mutex> lock(m_mutex);
    // The pointer is looked up before it is read, so a sound no longer listed is refused without
    // touching its memory.
    if (std::find(m_sounds.begin(), m_sounds.end(), sound) == m_sounds.end())
        return FMOD_ERR_STALE_HANDLE;
    Channel* chosen = nullptr;
    if (channelIndex >= 0)
    {
        if (channelIndex >= static_cast<int>(m_channels.size()))
            return FMOD_ERR_BAD_ARGUMENT;
        chosen = m_channels[static_cast<size_t>(channelIndex)].get();
        // A channel asked for by number is never taken from a running play or from one whose
        // callback is still due.
        if (chosen->m_inUse || chosen->m_endPending)
            return FMOD_ERR_NO_FREE_CHANNEL;
    }
    else
    {
        for (auto& candidate : m_channels)
            if (!candidate->m_inUse && !candidate->m_endPending)
            {
                chosen = candidate.get();
                break;
            }
    }
    if (!chosen)
        return FMOD_ERR_NO_FREE_CHANNEL;
    // Reset goes first so it cannot undo the values set below. The lock is held throughout, so the
    // mixer never sees a half-prepared play.
    chosen->Reset();
    chosen->m_inUse = true;
    chosen->m_sound = sound;
    chosen->m_paused = paused;
    chosen->m_step = StepFor(sound->m_rate);
    ++chosen->m_generation;
    // A new play goes straight to the master, whatever the last play of this channel was spliced into.
    chosen->m_head->DisconnectAllLocked();
    m_master.m_head->AddInputLocked(chosen->m_head);
    if (channel)
        *channel = chosen;
    return FMOD_OK;
}

FMOD_RESULT System::getMasterChannelGroup(ChannelGroup** group)
{
    if (!group)
        return FMOD_ERR_BAD_ARGUMENT;
    *group = &m_master;
    return FMOD_OK;
}

FMOD_RESULT System::createDSPByType(int type, DSP** dsp)
{
    if (!dsp)
        return FMOD_ERR_BAD_ARGUMENT;
    *dsp = nullptr;
    if (!EffectTypeKnown(type))
        return FMOD_ERR_UNSUPPORTED;
    std::lock_guard<std::mutex> lock(m_mutex);
    *dsp = new DSP(this, type, nullptr);
    // The list lets the destructor delete units that are still in it.
    m_units.push_back(*dsp);
    return FMOD_OK;
}

FMOD_RESULT System::getSoftwareChannels(int* count)
{
    if (!count)
        return FMOD_ERR_BAD_ARGUMENT;
    std::lock_guard<std::mutex> lock(m_mutex);
    *count = static_cast<int>(m_channels.size());
    return FMOD_OK;
}

FMOD_RESULT System::getChannelsPlaying(int* count)
{
    if (!count)
        return FMOD_ERR_BAD_ARGUMENT;
    // Paused channels count as playing; those that ran out do not, even before update has ended
    // them.
    std::lock_guard<std::mutex> lock(m_mutex);
    *count = static_cast<int>(
        std::count_if(m_channels.begin(), m_channels.end(), [](const auto& c) { return c->m_inUse && !c->m_ended; }));
    return FMOD_OK;
}

FMOD_RESULT System::getSoundMemory(int* current, int* most, int* total)
{
    // Each pointer may be null. The figures come from the output's memory counter, not from this
    // system's list of sounds.
    if (current)
        *current = static_cast<int>(m_memory->Current());
    if (most)
        *most = static_cast<int>(m_memory->Most());
    if (total)
        *total = static_cast<int>(m_memory->Pool());
    return FMOD_OK;
}

FMOD_RESULT System::ReadFile(const char* name, std::vector<uint8_t>& data)
{
    data.clear();
    FMOD_FILE_OPENCALLBACK open;
    FMOD_FILE_CLOSECALLBACK close;
    FMOD_FILE_READCALLBACK read;
    {
        // The callbacks are copied so that file reading runs without the lock and does not hold up
        // the mixer.
        std::lock_guard<std::mutex> lock(m_mutex);
        open = m_open;
        close = m_close;
        read = m_read;
    }
    if (open && close && read)
    {
        void* handle = nullptr;
        void* userData = nullptr;
        unsigned size = 0; // the bank's own counts say whether it is whole
        FMOD_RESULT result = open(name, 0, &size, &handle, &userData);
        if (result != FMOD_OK)
            return result;
        ReadToEnd(data, [&](uint8_t* into, unsigned bytes) {
            unsigned got = 0;
            FMOD_RESULT readResult = read(handle, into, bytes, &got, userData);
            // Bytes that arrive with an end-of-file result still count. Another error counts as 0
            // and ends the loop, so FMOD_OK does not prove that the file is complete.
            return readResult == FMOD_OK || readResult == FMOD_ERR_END_OF_FILE ? got : 0u;
        });
        close(handle, userData);
        return FMOD_OK;
    }
    std::FILE* file = std::fopen(name, "rb");
    if (!file)
        return FMOD_ERR_FILE_NOT_OPENED;
    ReadToEnd(data,
              [&](uint8_t* into, unsigned bytes) { return static_cast<unsigned>(std::fread(into, 1, bytes, file)); });
    std::fclose(file);
    return FMOD_OK;
}

void System::MixInto(float* out, size_t frames)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    while (frames > 0)
    {
        // A request for 600 frames is rendered as 256, 256 and 88, each with a new stamp. A null
        // result adds nothing, and out keeps what it already held.
        size_t step = std::min(frames, kBlockFrames);
        if (const float* mixed = m_master.m_head->Render(step, ++m_stamp))
            for (size_t i = 0; i < step * 2; ++i)
                out[i] += mixed[i] * m_master.m_volume;
        out += step * 2;
        frames -= step;
    }
}
}
