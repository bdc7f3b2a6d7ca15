#pragma once

#include "libs/VantoSound/SoundEvent.h"

namespace FMOD
{
class EventGroup;
class Event;
}

namespace VantoSound
{
class SoundResource;

// One named event of a loaded bank.
class VantoSoundEvent : public SoundEvent
{
public:
    short Cue(SoundPlayer* player) override;
    void UnCue(SoundPlayer* player, short handle) override;
    const char* GetEventName() override { return m_pEventName; }
    const char* GetEventGroupName() override { return m_pEventGroupName; }
    // Asks the engine anew for an instance of the event; null, with a debug line, when it has none.
    void* GetEvent() override;
    // The names are kept, not copied. A null group name means the bank's first group.
    virtual void CreateSoundEvent(SoundResource* resource, const char* eventName, const char* groupName);

private:
    SoundResource* m_pSoundResource = nullptr;
    const char* m_pEventName = nullptr;
    const char* m_pEventGroupName = nullptr;
    FMOD::EventGroup* m_pEventGroup = nullptr;
    FMOD::Event* m_pEvent = nullptr;
};
}
