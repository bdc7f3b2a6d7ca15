/*
 * Represents playback progress as shared objects with one fixed SoundState each, so a player needs
 * just a pointer to its present one. The player calls a transition on that object and passes
 * itself in, because the object holds nothing about any player. The new state comes back through
 * the player's own ChangeState, which the sample player uses to store the pointer. GetState turns
 * the object back into the enum value that players test before they act.
 */
#pragma once

#include "base/StaticSingleton.h"
#include "libs/VantoSound/SoundTypes.h"

namespace VantoSound
{
class SoundPlayer;

// A playback state shared by all players. The player decides whether an operation applies; the state object then
// moves it on and never refuses.
class PlaybackState
{
public:
    virtual ~PlaybackState() {}
    virtual void Cue(SoundPlayer* player) = 0;
    virtual void Play(SoundPlayer* player) = 0;
    virtual void Pause(SoundPlayer* player) = 0;
    virtual void Restart(SoundPlayer* player) = 0;
    virtual void Stop(SoundPlayer* player) = 0;
    virtual void UnCue(SoundPlayer* player) = 0;
    virtual SoundState GetState() = 0;
    virtual void Suspend(SoundPlayer* player) = 0;

    void ChangeState(SoundPlayer* player, PlaybackState* state);
};

// Each transition goes to the state of the same name, whatever the present one.
class VantoSoundPlaybackEvent : public PlaybackState
{
public:
    void Cue(SoundPlayer* player) override;
    void Play(SoundPlayer* player) override;
    void Pause(SoundPlayer* player) override;
    void Restart(SoundPlayer* player) override;
    void Stop(SoundPlayer* player) override;
    void UnCue(SoundPlayer* player) override;
    void Suspend(SoundPlayer* player) override;
};

// Fixes the answer of GetState at compile time. The concrete states below therefore add neither
// code nor data, and differ only in this value and in their singleton.
template <SoundState kState>
class VantoSoundEventState : public VantoSoundPlaybackEvent
{
public:
    SoundState GetState() override { return kState; }
};

// The sample player's Cue installs this object when the player has no state yet, and then asks it
// to cue.
class VantoSoundEventCued : public StaticSingleton<VantoSoundEventCued>, public VantoSoundEventState<SoundStateCued>
{
};
class VantoSoundEventPlaying : public StaticSingleton<VantoSoundEventPlaying>,
                               public VantoSoundEventState<SoundStatePlaying>
{
};
class VantoSoundEventPaused : public StaticSingleton<VantoSoundEventPaused>,
                              public VantoSoundEventState<SoundStatePaused>
{
};
// SoundPlayer::Suspend sets this state directly; no transition declared as Pause leads here. The
// sample player's Restart accepts it just as it accepts paused.
class VantoSoundEventSuspended : public StaticSingleton<VantoSoundEventSuspended>,
                                 public VantoSoundEventState<SoundStateSuspended>
{
};
class VantoSoundEventStopped : public StaticSingleton<VantoSoundEventStopped>,
                               public VantoSoundEventState<SoundStateStopped>
{
};
class VantoSoundEventUnCued : public StaticSingleton<VantoSoundEventUnCued>,
                              public VantoSoundEventState<SoundStateUnCued>
{
};
}
