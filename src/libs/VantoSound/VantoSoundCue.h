#pragma once

#include "libs/VantoSound/SoundPlayer.h"

namespace FMOD
{
class Event;
}

namespace VantoSound
{
// The player of one bank event. It is cued once; after UnCue it stays UnCued.
class VantoSoundCue : public SoundPlayer
{
public:
    // Stops a sounding event at once and gives the handle back.
    ~VantoSoundCue() override;

    short Cue(SoundEvent* parent) override;
    void UnCue(short handle) override;
    // A sounding event that ended by itself reads as Stopped afterwards.
    void Update(short handle) override;
    // Fetches a new event from the parent each time and starts it.
    void Play(short handle) override;
    void Pause(short handle) override;
    void Restart(short handle) override;
    void Stop(short handle, SoundStopType type) override;
    short GetHandle() override { return m_handle; }
    SoundPlayer* GetSoundPlayer(short) override { return nullptr; }
    SoundState GetState(short handle) override;
    // Kept only while there is an event to set it on.
    void SetVolume(short handle, float volume) override;
    float GetVolume(short) override { return m_volume; }
    void ChangeState(PlaybackState* state) override;

private:
    // The present state, when the cue has one.
    SoundState CurrentState() const;

    PlaybackState* m_pState = nullptr;
    SoundEvent* m_pParent = nullptr;
    FMOD::Event* m_pEvent = nullptr;
    float m_volume = 0.0f;
    short m_handle = -1;
};
}
