/*
 * Finds a bank event by name and hands it to players. CreateSoundEvent stores the names and the
 * loaded resource, Cue looks up the group, and GetEvent then asks that group for the event. Cue
 * must therefore come before any GetEvent from outside, such as the one a cue makes when it starts
 * playing.
 */
#include "libs/VantoSound/VantoSoundEvent.h"

#include "base/vantoAssert.h"
#include "host/audio/EngineCalls.h"
#include "libs/VantoSound/SoundEventResource.h"
#include "libs/VantoSound/SoundPlayer.h"
#include "libs/VantoSound/SoundPrint.h"
#include "libs/VantoSound/VantoSoundErrors.h"

namespace VantoSound
{
namespace
{
// Asked for an event that is ready to start, without reading the disc.
constexpr unsigned kEventModeNoDiscAccess = 2;
}

void VantoSoundEvent::CreateSoundEvent(SoundResource* resource, const char* eventName, const char* groupName)
{
    VANTO_ASSERT_MSG(resource, "pResource");
    VANTO_ASSERT_MSG(eventName, "pEventName");
    m_pSoundResource = resource;
    VANTO_ASSERT_MSG(m_pSoundResource->GetState() == ResourceStateLoaded,
                     "m_pSoundResource->GetState() == ResourceStateLoaded");
    m_pEventName = eventName;
    m_pEventGroupName = groupName;
}

short VantoSoundEvent::Cue(SoundPlayer* player)
{
    VANTO_ASSERT_MSG(player, "pPlayer");
    void* info = m_pSoundResource ? m_pSoundResource->GetResourceData() : nullptr;
    VANTO_ASSERT_MSG(info, "pInfo");
    // Each Cue begins at the resource's own group. Beginning at the group kept from the last Cue
    // would search for the named group inside itself.
    m_pEventGroup = info ? static_cast<SoundEventResource*>(info)->GetGroup() : nullptr;
    VANTO_ASSERT_MSG(m_pEventGroup, "m_pEventGroup");
    if (m_pEventGroupName)
    {
        FMOD::EventGroup* sub = nullptr;
        VANTO_SOUND_CHECK(FMOD_EventGroup_GetGroup(m_pEventGroup, m_pEventGroupName, 1, &sub));
        m_pEventGroup = sub;
    }
    // Asking now shows a missing event before the player takes a handle; the caller gets -1, which
    // UnCue ignores.
    if (!GetEvent())
        return -1;
    return player->Cue(this);
}

void VantoSoundEvent::UnCue(SoundPlayer* player, short handle)
{
    VANTO_ASSERT_MSG(player, "pPlayer");
    if (handle >= 0)
        player->UnCue(handle);
}

void* VantoSoundEvent::GetEvent()
{
    VANTO_ASSERT_MSG(m_pEventGroup, "m_pEventGroup");
    VANTO_ASSERT_MSG(m_pEventName, "m_pEventName");
    FMOD_RESULT result = FMOD_EventGroup_GetEvent(m_pEventGroup, m_pEventName, kEventModeNoDiscAccess, &m_pEvent);
    if (result != FMOD_OK)
    {
        // Callers take null as the sign of failure, so a pointer from an earlier call must not
        // remain.
        m_pEvent = nullptr;
        DebugPrint("VantoSound: ");
        if (m_pEventGroupName)
            DebugPrint("Error %s, Event name %s, Event group name %s\n", FMOD_ErrorString(result), m_pEventName,
                       m_pEventGroupName);
        else
            DebugPrint("Error %s, Event name %s\n", FMOD_ErrorString(result), m_pEventName);
    }
    return m_pEvent;
}
}
