#include "host/audio/EngineSystem.h"

#include "host/audio/Audio.h"
#include "host/audio/EngineDsp.h"
#include "host/audio/WaveImage.h"

#include <algorithm>
#include <cstdio>

namespace FMOD
{
namespace
{
constexpr uint64_t kOne = 1ull << 32;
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
        unsigned got = std::min(readChunk(data.data() + at, kChunk), kChunk);
        data.resize(at + got);
        if (got < kChunk)
            return;
    }
}

uint64_t StepFor(unsigned rate) { return (static_cast<uint64_t>(rate) << 32) / host::kAudioSampleRate; }
}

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
    system->DeliverEnds(ended);
    return FMOD_OK;
}

FMOD_RESULT Sound::getLength(unsigned int* length, unsigned int unit)
{
    if (!length)
        return FMOD_ERR_BAD_ARGUMENT;
    if (unit == kTimeUnitMs)
        *length = static_cast<unsigned>(static_cast<uint64_t>(m_frames) * 1000 / m_rate);
    else if (unit == kTimeUnitPcmBytes)
        *length = m_frames * m_channels * 2;
    else
        return FMOD_ERR_BAD_ARGUMENT;
    return FMOD_OK;
}

FMOD_RESULT Sound::lock(unsigned int offset, unsigned int length, void** span1, void** span2, unsigned int* length1,
                        unsigned int* length2)
{
    if (!span1 || !span2 || !length1 || !length2)
        return FMOD_ERR_BAD_ARGUMENT;
    unsigned bytes = m_frames * m_channels * 2;
    if (m_owned.empty() || offset >= bytes || length > bytes)
        return FMOD_ERR_BAD_ARGUMENT;
    auto* base = reinterpret_cast<char*>(m_owned.data());
    *span1 = base + offset;
    *length1 = std::min(length, bytes - offset);
    *length2 = length - *length1;
    *span2 = *length2 ? base : nullptr;
    return FMOD_OK;
}

FMOD_RESULT Sound::unlock(void*, void*, unsigned int, unsigned int) { return m_owned.empty() ? FMOD_ERR_WRONG_STATE : FMOD_OK; }

// ---- ChannelGroup ----

FMOD_RESULT ChannelGroup::setVolume(float volume)
{
    std::lock_guard<std::mutex> lock(m_system->m_mutex);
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

Channel::~Channel() { delete m_head; }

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
    if (unit == kTimeUnitMs)
        frame = static_cast<uint64_t>(position) * m_sound->m_rate / 1000;
    else if (unit == kTimeUnitPcmBytes)
        frame = position / (m_sound->m_channels * 2);
    else
        return FMOD_ERR_BAD_ARGUMENT;
    if (frame >= m_sound->m_frames)
        return FMOD_ERR_BAD_ARGUMENT;
    m_position = frame << 32;
    return FMOD_OK;
}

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
    m_callback = callback;
    return FMOD_OK;
}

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
    if (milliseconds == 0)
        return stop();
    std::lock_guard<std::mutex> lock(m_system->m_mutex);
    if (!m_inUse)
        return FMOD_ERR_STALE_HANDLE;
    m_fadeTotal = static_cast<unsigned>(static_cast<uint64_t>(milliseconds) * host::kAudioSampleRate / 1000);
    m_fadeLeft = m_fadeTotal;
    return FMOD_OK;
}

void Channel::Render(float* out, size_t frames)
{
    if (!m_inUse || m_ended || m_paused || !m_sound)
        return;
    const int16_t* pcm = m_sound->m_pcm;
    const uint64_t count = m_sound->m_frames;
    const bool loop = m_sound->m_loop;
    const bool stereo = m_sound->m_channels == 2;
    const float scale = m_volume / 32768.0f;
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
            index %= count;
            m_position = (index << 32) | (m_position & 0xffffffffu);
        }
        float gain = scale;
        if (m_fadeTotal)
        {
            if (m_fadeLeft == 0)
            {
                m_ended = true;
                return;
            }
            gain *= static_cast<float>(m_fadeLeft--) / static_cast<float>(m_fadeTotal);
        }
        uint64_t next = index + 1 < count ? index + 1 : (loop ? 0 : index);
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
        m_position += m_step;
    }
    if (!loop && (m_position >> 32) >= count)
        m_ended = true;
}

// ---- System ----

System::System(host::AudioService* output, host::EngineMemory* memory)
    : m_output(output), m_memory(memory), m_master(this)
{
    m_master.m_head = new DSP(this, kDspTypeMixer, nullptr);
    m_master.m_head->m_active = true;
}

System::~System()
{
    for (Sound* sound : m_sounds)
    {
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
    output.AttachEngine(*system);
    return FMOD_OK;
}

FMOD_RESULT System::init(int maxChannels)
{
    if (maxChannels <= 0 || maxChannels > 4093)
        return FMOD_ERR_BAD_ARGUMENT;
    std::lock_guard<std::mutex> lock(m_mutex);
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
    delete this;
    return FMOD_OK;
}

FMOD_RESULT System::update()
{
    // The null output advances with the clock; the device form plays by itself.
    m_output->Pump();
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

void System::StopLocked(Channel& channel, std::vector<Channel*>& ended)
{
    channel.m_inUse = false;
    channel.m_ended = false;
    channel.m_endPending = true;
    ended.push_back(&channel);
}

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
    std::lock_guard<std::mutex> lock(m_mutex);
    m_open = open;
    m_close = close;
    m_read = read;
    m_seek = seek;
    return FMOD_OK;
}

FMOD_RESULT System::createSound(const char* nameOrData, unsigned int mode, FMOD_CREATESOUNDEXINFO* info,
                                Sound** sound)
{
    if (!sound)
        return FMOD_ERR_BAD_ARGUMENT;
    *sound = nullptr;
    if (mode & kModeFromMemory)
        return createStream(nameOrData, mode, info, sound);
    if (!(mode & kModeUserFilled) || !info || info->format != FMOD_SOUND_FORMAT_PCM16 || info->numchannels < 1 ||
        info->numchannels > 2 || info->defaultfrequency <= 0 || info->defaultfrequency > 192000 ||
        info->length == 0 || info->length > (64u << 20))
        return FMOD_ERR_BAD_ARGUMENT;
    unsigned channels = static_cast<unsigned>(info->numchannels);
    unsigned frames = info->length / (2 * channels);
    if (!m_memory->Fits(static_cast<size_t>(frames) * channels * sizeof(int16_t)))
        return FMOD_ERR_POOL_FULL;
    auto* made = new Sound(this, nullptr, frames, channels, static_cast<unsigned>(info->defaultfrequency),
                           (mode & kModeLoop) != 0);
    made->m_owned.assign(static_cast<size_t>(frames) * channels, 0);
    made->m_pcm = made->m_owned.data();
    m_memory->Add(made->m_owned.size() * sizeof(int16_t));
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sounds.push_back(made);
    *sound = made;
    return FMOD_OK;
}

FMOD_RESULT System::createStream(const char* nameOrData, unsigned int mode, FMOD_CREATESOUNDEXINFO* info,
                                 Sound** sound)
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
    if (std::find(m_sounds.begin(), m_sounds.end(), sound) == m_sounds.end())
        return FMOD_ERR_STALE_HANDLE;
    Channel* chosen = nullptr;
    if (channelIndex >= 0)
    {
        if (channelIndex >= static_cast<int>(m_channels.size()))
            return FMOD_ERR_BAD_ARGUMENT;
        chosen = m_channels[static_cast<size_t>(channelIndex)].get();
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
    if (type != kDspTypeMixer)
        return FMOD_ERR_UNSUPPORTED;
    std::lock_guard<std::mutex> lock(m_mutex);
    *dsp = new DSP(this, type, nullptr);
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
    std::lock_guard<std::mutex> lock(m_mutex);
    *count = static_cast<int>(std::count_if(m_channels.begin(), m_channels.end(),
                                            [](const auto& c) { return c->m_inUse && !c->m_ended; }));
    return FMOD_OK;
}

FMOD_RESULT System::getSoundMemory(int* current, int* most, int* total)
{
    if (current)
        *current = static_cast<int>(m_memory->Current());
    if (most)
        *most = static_cast<int>(m_memory->Most());
    if (total)
        *total = static_cast<int>(m_memory->Pool());
    return FMOD_OK;
}

FMOD_RESULT System::ReadFile(const char* name, std::vector<uint8_t>& data, unsigned* expectedBytes)
{
    data.clear();
    *expectedBytes = 0;
    FMOD_FILE_OPENCALLBACK open;
    FMOD_FILE_CLOSECALLBACK close;
    FMOD_FILE_READCALLBACK read;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        open = m_open;
        close = m_close;
        read = m_read;
    }
    if (open && close && read)
    {
        void* handle = nullptr;
        void* userData = nullptr;
        FMOD_RESULT result = open(name, 0, expectedBytes, &handle, &userData);
        if (result != FMOD_OK)
            return result;
        ReadToEnd(data, [&](uint8_t* into, unsigned bytes) {
            unsigned got = 0;
            FMOD_RESULT readResult = read(handle, into, bytes, &got, userData);
            return readResult == FMOD_OK || readResult == FMOD_ERR_END_OF_FILE ? got : 0u;
        });
        close(handle, userData);
        return FMOD_OK;
    }
    std::FILE* file = std::fopen(name, "rb");
    if (!file)
        return FMOD_ERR_FILE_NOT_OPENED;
    ReadToEnd(data, [&](uint8_t* into, unsigned bytes) {
        return static_cast<unsigned>(std::fread(into, 1, bytes, file));
    });
    std::fclose(file);
    *expectedBytes = static_cast<unsigned>(data.size());
    return FMOD_OK;
}

void System::MixInto(float* out, size_t frames)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    while (frames > 0)
    {
        size_t step = std::min(frames, kBlockFrames);
        const float* mixed = m_master.m_head->Render(step, ++m_stamp);
        for (size_t i = 0; i < step * 2; ++i)
            out[i] += mixed[i] * m_master.m_volume;
        out += step * 2;
        frames -= step;
    }
}
}
