#pragma once

#include "host/audio/EngineTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace host
{
class AudioService;
class EngineMemory;
}

namespace FMOD
{
// A sound the engine can play: 16-bit PCM held by the engine (a sample or a user-filled loop) or read in place
// from the caller's memory image (a stream).
class Sound
{
public:
    FMOD_RESULT release();
    FMOD_RESULT getLength(unsigned int* length, unsigned int unit);
    // Two spans of the sound's bytes from offset, the second when the range runs past the end of the loop.
    FMOD_RESULT lock(unsigned int offset, unsigned int length, void** span1, void** span2, unsigned int* length1,
                     unsigned int* length2);
    FMOD_RESULT unlock(void* span1, void* span2, unsigned int length1, unsigned int length2);

    unsigned Frames() const { return m_frames; }
    unsigned Rate() const { return m_rate; }
    unsigned Channels() const { return m_channels; }
    bool Loops() const { return m_loop; }
    const int16_t* Pcm() const { return m_pcm; }

private:
    friend class System;
    friend class Channel;
    Sound(System* system, const int16_t* pcm, unsigned frames, unsigned channels, unsigned rate, bool loop);

    System* m_system;
    std::vector<int16_t> m_owned;
    const int16_t* m_pcm;
    unsigned m_frames;
    unsigned m_channels;
    unsigned m_rate;
    bool m_loop;
};

class ChannelGroup
{
public:
    FMOD_RESULT setVolume(float volume);
    FMOD_RESULT getVolume(float* volume);
    FMOD_RESULT getDSPHead(DSP** head);

private:
    friend class System;
    explicit ChannelGroup(System* system) : m_system(system) {}

    System* m_system;
    float m_volume = 1.0f;
    DSP* m_head = nullptr;
};

// One voice of the engine. The engine keeps a fixed set; a channel that stopped goes back to the set and a later
// play may hand out the same object again.
class Channel
{
public:
    FMOD_RESULT setVolume(float volume);
    FMOD_RESULT getVolume(float* volume);
    FMOD_RESULT setPaused(bool paused);
    FMOD_RESULT getPaused(bool* paused);
    FMOD_RESULT isPlaying(bool* playing);
    // Stops at once; the end callback runs before this returns, on the caller's thread.
    FMOD_RESULT stop();
    FMOD_RESULT getPosition(unsigned int* position, unsigned int unit);
    FMOD_RESULT setPosition(unsigned int position, unsigned int unit);
    FMOD_RESULT setUserData(void* data);
    FMOD_RESULT getUserData(void** data);
    FMOD_RESULT setCallback(FMOD_CHANNEL_CALLBACK callback);
    FMOD_RESULT getDSPHead(DSP** head);
    FMOD_RESULT getCurrentSound(Sound** sound);

    // Engine side, for events: lowers the volume to silence over this many milliseconds, then ends.
    FMOD_RESULT FadeOut(unsigned milliseconds);
    // Counts plays of this channel object, so a holder can tell its play from a later one.
    uint32_t Generation() const { return m_generation; }
    ~Channel();

private:
    friend class System;
    friend class DSP;
    Channel(System* system, int index);

    // With the system's lock held: adds frames of this channel's sound into out (stereo).
    void Render(float* out, size_t frames);
    // With the system's lock held: whether Render has anything to give.
    bool Playing() const { return m_inUse && !m_ended && !m_paused && m_sound; }
    void Reset();

    System* m_system;
    int m_index;
    DSP* m_head;
    Sound* m_sound = nullptr;
    bool m_inUse = false;
    bool m_ended = false;      // ran out in the mixer; the next update ends it
    bool m_endPending = false; // stopped, its end callback not yet delivered: not free for a new play
    bool m_paused = false;
    float m_volume = 1.0f;
    uint64_t m_position = 0; // source frames, 32.32 fixed point
    uint64_t m_step = 0;     // source frames per output frame, 32.32
    unsigned m_fadeTotal = 0;
    unsigned m_fadeLeft = 0;
    void* m_userData = nullptr;
    FMOD_CHANNEL_CALLBACK m_callback = nullptr;
    uint32_t m_generation = 0;
};

// The low-level engine: sounds, channels, the DSP graph and the master group, mixed into the host's audio output.
class System
{
public:
    // A system attached to the host's output (the null output when no device opened).
    static FMOD_RESULT Create(System** system);

    FMOD_RESULT init(int maxChannels);
    FMOD_RESULT release();
    // Delivers end callbacks of channels that ran out; main thread.
    FMOD_RESULT update();
    FMOD_RESULT setFileSystem(FMOD_FILE_OPENCALLBACK open, FMOD_FILE_CLOSECALLBACK close, FMOD_FILE_READCALLBACK read,
                              FMOD_FILE_SEEKCALLBACK seek, int blockAlign);
    // A user-filled sound (kModeUserFilled, zeroed, from info) or a memory image (kModeFromMemory).
    FMOD_RESULT createSound(const char* nameOrData, unsigned int mode, FMOD_CREATESOUNDEXINFO* info, Sound** sound);
    // A RIFF/WAVE PCM16 image in memory, read in place: the image must outlive the sound.
    FMOD_RESULT createStream(const char* nameOrData, unsigned int mode, FMOD_CREATESOUNDEXINFO* info, Sound** sound);
    // channelIndex -1: any free channel.
    FMOD_RESULT playSound(int channelIndex, Sound* sound, bool paused, Channel** channel);
    FMOD_RESULT getMasterChannelGroup(ChannelGroup** group);
    FMOD_RESULT createDSPByType(int type, DSP** dsp);
    FMOD_RESULT getSoftwareChannels(int* count);
    FMOD_RESULT getChannelsPlaying(int* count);
    FMOD_RESULT getSoundMemory(int* current, int* most, int* total);

    // The engine's PCM sound over data it does not own (bank samples).
    FMOD_RESULT CreatePcmSound(const int16_t* pcm, unsigned frames, unsigned channels, unsigned rate, bool loop,
                               Sound** sound);
    // Reads a whole file through the user file system, front to back, never seeking.
    FMOD_RESULT ReadFile(const char* name, std::vector<uint8_t>& data);
    host::EngineMemory& Memory() { return *m_memory; }

    // Output side: adds this system's next frames into out (interleaved stereo at the output rate).
    void MixInto(float* out, size_t frames);

private:
    friend class Sound;
    friend class Channel;
    friend class ChannelGroup;
    friend class DSP;
    friend class DSPConnection;
    System(host::AudioService* output, host::EngineMemory* memory);
    ~System();

    void StopLocked(Channel& channel, std::vector<Channel*>& ended);
    void DeliverEnds(const std::vector<Channel*>& ended);
    void ReleaseSoundLocked(Sound* sound, std::vector<Channel*>& ended);

    std::mutex m_mutex;
    host::AudioService* m_output;
    host::EngineMemory* m_memory;
    std::vector<std::unique_ptr<Channel>> m_channels;
    std::vector<Sound*> m_sounds;
    std::vector<DSP*> m_units;
    ChannelGroup m_master;
    uint64_t m_stamp = 0;
    FMOD_FILE_OPENCALLBACK m_open = nullptr;
    FMOD_FILE_CLOSECALLBACK m_close = nullptr;
    FMOD_FILE_READCALLBACK m_read = nullptr;
    FMOD_FILE_SEEKCALLBACK m_seek = nullptr;
};
}
