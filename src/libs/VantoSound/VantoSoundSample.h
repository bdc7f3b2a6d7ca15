#pragma once

#include "host/audio/EngineTypes.h"
#include "libs/VantoSound/SoundEvent.h"

namespace VantoSound
{
// A sound played from memory instead of a bank. Its engine sound is made when it is cued.
class VantoSoundSample : public SoundEvent
{
public:
    // Prints the engine's channel counts and sound memory.
    VantoSoundSample();

    short Cue(SoundPlayer*) override { return 0; }
    // Releases the engine sound and uncues the player.
    void UnCue(SoundPlayer* player, short handle) override;
    const char* GetEventName() override { return nullptr; }
    const char* GetEventGroupName() override { return "No Group"; }
    void* GetEvent() override { return m_pSound; }

protected:
    FMOD::Sound* m_pSound = nullptr;
};

// A WAVE image in memory, streamed in place: the image must stay valid while it plays.
class VantoDataStream : public VantoSoundSample
{
public:
    VantoDataStream(const char* data, unsigned int length) : m_data(data), m_length(length) {}

    short Cue(SoundPlayer* player) override;
    const char* GetEventName() override { return "Internal Data"; }

    const char* m_data;
    unsigned int m_length;
};

// A WAVE file read whole through the engine's file access when cued.
class VantoFileSample : public VantoDataStream
{
public:
    explicit VantoFileSample(const char* fileName);
    ~VantoFileSample() override;

    short Cue(SoundPlayer* player) override;
    const char* GetEventName() override { return m_pFilename; }

private:
    char m_pFilename[80];
};
}
