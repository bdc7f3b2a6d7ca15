#pragma once

namespace VantoSound
{
// Paused is a pause asked for one sound; Suspended a pause the sound system imposes on all of them.
enum SoundState
{
    SoundStateInvalid = -1,
    SoundStateCued = 0,
    SoundStatePlaying = 1,
    SoundStatePaused = 2,
    SoundStateSuspended = 3,
    SoundStateStopped = 4,
    SoundStateUnCued = 5,
    SoundStateMax = 6
};

enum SoundStopType
{
    SoundStopInvalid = -1,
    SoundStopFade = 0,
    SoundStopImmediate = 1,
    SoundStopMax = 2
};

enum ResourceState
{
    ResourceStateInvalid = -1,
    ResourceStateUnInitialised = 0,
    ResourceStateInitialised = 1,
    ResourceStateLoaded = 2,
    ResourceStateUnloaded = 3,
    ResourceStateMax = 4
};

enum SoundSystemState
{
    SoundSystemStateInvalid = -1,
    SoundSystemStateUnInitialised = 0,
    SoundSystemStateInitialised = 1,
    SoundSystemStateMax = 2
};

// True while a player holds a sound it may pause, restart or stop.
inline bool IsActiveSoundState(SoundState state)
{
    return state == SoundStatePlaying || state == SoundStatePaused || state == SoundStateSuspended;
}
}
