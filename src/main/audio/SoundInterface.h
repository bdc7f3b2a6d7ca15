#pragma once

#include "base/StaticSingleton.h"
#include "libs/VantoSound/SoundTypes.h"

#include <string>

namespace VantoSound
{
class SoundEvent;
class SoundPlayer;
class SoundResource;
}

namespace Audio
{
class FileSystemHandler;

// The media path of the sound banks.
extern const char* const kFrontEndBankPrefix;

// One event cued on one player; owned by whoever asked for it. An event missing from its bank stays uncued
// (handle -1) and every operation on it is ignored.
struct PlaybackEvent
{
    PlaybackEvent(VantoSound::SoundEvent* event, VantoSound::SoundPlayer* player);

    VantoSound::SoundEvent* m_pEvent;
    VantoSound::SoundPlayer* m_pPlayer;
    short m_handle;
};

// The game's one entry to the sound library: start-up, the frame loop, reset, pauses and the front end's sound
// events all go through it.
class SoundInterface : public StaticSingleton<SoundInterface>
{
public:
    static constexpr unsigned int kSoundMemoryBytes = 5632000;

    SoundInterface();
    ~SoundInterface();

    void InitSound();
    // Harmless when sound was never started or is already down.
    void DestroySound();
    void UpdateSound();
    void PauseSound();
    void ResumeSound();
    bool LoadBank(VantoSound::SoundResource* pResource);
    PlaybackEvent* CreateSoundEvent(VantoSound::SoundEvent* event, VantoSound::SoundPlayer* player);
    void Play(PlaybackEvent* pPlaybackEvent);
    void Stop(PlaybackEvent* pPlaybackEvent, VantoSound::SoundStopType stopType);
    void Pause(PlaybackEvent* pPlaybackEvent);
    void UnPause(PlaybackEvent* pPlaybackEvent);

    // Always -1: no microphone playback is started through the facade; the live monitor does the listening.
    short StartMicPlayback(unsigned int sampleRate, unsigned int channels, unsigned int micId);
    void StopMicPlayback(short handle, unsigned int micId, VantoSound::SoundStopType stopType);
    void SetMicVolume(short handle, unsigned int micId, float volume);

    static bool IsInitialised() { return m_initialised; }
    // The front end's bank on the disc, which the debug program cannot start without.
    static std::string FrontEndBankFile();

    FileSystemHandler* m_pFileSystemHandler = nullptr;
    unsigned long m_numUpdates = 0;
    float m_accumulatedFrameTime = 0.0f; // seconds over all updates
    unsigned int m_frameRate = 0;        // mean update rate, read by the microphone playback as its sound update rate

private:
    static bool m_initialised;
};
}
