#pragma once

namespace VantoSound
{
class SoundPlayer;

// Something a player can play: a bank event or a sample.
class SoundEvent
{
public:
    virtual ~SoundEvent() {}
    virtual short Cue(SoundPlayer* player) = 0;
    virtual void UnCue(SoundPlayer* player, short handle) = 0;
    virtual const char* GetEventName() = 0;
    virtual const char* GetEventGroupName() = 0;
    // The engine object a player plays: an engine event, or an engine sound.
    virtual void* GetEvent() = 0;
};
}
