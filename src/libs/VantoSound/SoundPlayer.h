#pragma once

#include "libs/VantoSound/SoundTypes.h"

namespace VantoSound
{
class PlaybackState;
class SoundEvent;

// The player of one cued sound. Every operation that takes a handle is given the player's own handle.
class SoundPlayer
{
public:
    virtual ~SoundPlayer() {}
    virtual short Cue(SoundEvent* event) = 0;
    virtual void UnCue(short handle) = 0;
    virtual void Update(short handle) = 0;
    virtual void Play(short handle) = 0;
    virtual void Pause(short handle) = 0;
    virtual void Restart(short handle) = 0;
    virtual void Stop(short handle, SoundStopType type) = 0;
    virtual short GetHandle() = 0;
    virtual SoundPlayer* GetSoundPlayer(short handle) = 0;
    virtual SoundState GetState(short handle) = 0;
    virtual void SetVolume(short handle, float volume) = 0;
    virtual float GetVolume(short handle) = 0;
    virtual void ChangeState(PlaybackState* state) = 0;

    // The sound system's pause of one playing sound.
    void Suspend(short handle);
};
}
