/*
 * Drives one engine event on behalf of a cue. Cue takes a handle and the first state, Play fetches
 * and starts the event, and the later calls act on it only when the current state allows. Play,
 * Pause, Restart and Stop call the engine first and then the state object, which is handed the cue
 * and can set its successor through ChangeState. Update polls the engine for an event that ended
 * by itself.
 */
#include "libs/VantoSound/VantoSoundCue.h"

#include "base/vantoAssert.h"
#include "host/audio/EngineCalls.h"
#include "libs/VantoSound/PlaybackState.h"
#include "libs/VantoSound/SoundEvent.h"
#include "libs/VantoSound/SoundPrint.h"
#include "libs/VantoSound/VantoSoundAllocator.h"
#include "libs/VantoSound/VantoSoundErrors.h"

namespace VantoSound
{
VantoSoundCue::~VantoSoundCue()
{
    if (!m_pState)
        return;
    if (IsActiveSoundState(CurrentState()))
        VANTO_SOUND_CHECK(FMOD_Event_Stop(m_pEvent, 1));
    // UnCue gives the handle back but leaves m_handle set, so the state tells whether there is
    // still an entry to free.
    if (CurrentState() != SoundStateUnCued && m_handle != -1)
        VantoSoundAllocator::Instance().UnAllocate(m_handle, this);
}

SoundState VantoSoundCue::CurrentState() const { return m_pState ? m_pState->GetState() : SoundStateInvalid; }

short VantoSoundCue::Cue(SoundEvent* parent)
{
    VANTO_ASSERT_MSG(parent, "pParent");
    VANTO_ASSERT_MSG(!m_pState, "!m_pState");
    VANTO_ASSERT_MSG(!m_pEvent, "!m_pEvent");
    m_pParent = parent;
    m_pEvent = nullptr;
    m_pState = &VantoSoundEventCued::Instance();
    m_handle = VantoSoundAllocator::Instance().Allocate(this);
    m_pState->Cue(this);
    return m_handle;
}

void VantoSoundCue::UnCue(short handle)
{
    VANTO_ASSERT_MSG(handle == m_handle, "handle == m_handle");
    if (m_handle != -1)
        VantoSoundAllocator::Instance().UnAllocate(m_handle, this);
    m_pEvent = nullptr;
    if (m_pState)
        m_pState->UnCue(this);
}

void VantoSoundCue::Update(short handle)
{
    VANTO_ASSERT_MSG(handle == m_handle, "handle == m_handle");
    if (!m_pEvent || !IsActiveSoundState(CurrentState()))
        return;
    unsigned int state = 0;
    VANTO_SOUND_CHECK(FMOD_Event_GetState(m_pEvent, &state));
    // Exactly playing, channels active or both count as sounding. Zero, which the variable keeps
    // if the engine call writes nothing, or a value with a further bit ends the cue.
    if (state != FMOD::kEventStatePlaying && state != FMOD::kEventStateChannelsActive &&
        state != (FMOD::kEventStatePlaying | FMOD::kEventStateChannelsActive))
        m_pState->Stop(this);
}

void VantoSoundCue::Play(short handle)
{
    VANTO_ASSERT_MSG(handle == m_handle, "handle == m_handle");
    if (!m_pState || !m_pParent)
        return;
    m_pEvent = static_cast<FMOD::Event*>(m_pParent->GetEvent());
    // Without an event the state is left as it was, so GetState does not report a sound that never
    // started.
    if (!m_pEvent)
        return;
    DebugPrint("VantoSound: ");
    DebugPrint("Playing event %s\n", m_pParent->GetEventName());
    VANTO_SOUND_CHECK(FMOD_Event_Start(m_pEvent));
    m_pState->Play(this);
}

void VantoSoundCue::Pause(short handle)
{
    VANTO_ASSERT_MSG(handle == m_handle, "handle == m_handle");
    if (!m_pEvent || CurrentState() != SoundStatePlaying)
        return;
    VANTO_SOUND_CHECK(FMOD_Event_SetPaused(m_pEvent, 1));
    m_pState->Pause(this);
}

void VantoSoundCue::Restart(short handle)
{
    VANTO_ASSERT_MSG(handle == m_handle, "handle == m_handle");
    // Suspended counts too, because the sound system's Resume brings suspended cues back through
    // this same call.
    SoundState state = CurrentState();
    if (!m_pEvent || (state != SoundStatePaused && state != SoundStateSuspended))
        return;
    VANTO_SOUND_CHECK(FMOD_Event_SetPaused(m_pEvent, 0));
    m_pState->Restart(this);
}

void VantoSoundCue::Stop(short handle, SoundStopType type)
{
    VANTO_ASSERT_MSG(handle == m_handle, "handle == m_handle");
    if (!m_pEvent || !IsActiveSoundState(CurrentState()))
        return;
    // 1 cuts the event off, 0 lets it fade out as its own settings say; the state is told of the
    // stop at once either way.
    VANTO_SOUND_CHECK(FMOD_Event_Stop(m_pEvent, type == SoundStopImmediate ? 1 : 0));
    m_pState->Stop(this);
}

SoundState VantoSoundCue::GetState(short handle)
{
    VANTO_ASSERT_MSG(m_pState, "m_pState");
    VANTO_ASSERT_MSG(handle == m_handle, "handle == m_handle");
    return CurrentState();
}

void VantoSoundCue::SetVolume(short handle, float volume)
{
    VANTO_ASSERT_MSG(handle == m_handle, "handle == m_handle");
    VANTO_ASSERT_MSG((volume >= 0.0f) && (volume <= 1.0f), "( vol >= 0.0f ) && ( vol <= 1.0f )");
    if (!m_pEvent)
        return;
    VANTO_SOUND_CHECK(FMOD_Event_SetVolume(m_pEvent, volume));
    m_volume = volume;
}

void VantoSoundCue::ChangeState(PlaybackState* state)
{
    VANTO_ASSERT_MSG(state, "pState");
    m_pState = state;
}
}
