/*
 * Plays the front end's menu sounds from one sound bank and replays the singers' recording.
 * LoadSoundEvents brings the bank in; CreateSoundEvents then makes a playback event for each entry
 * of the menu sound table, and does nothing if no bank was requested. The play, stop and pause
 * calls reach the sound engine through those events. The recorded voice has its own sample and
 * player, which successive playbacks share. Destruction may come after the engine has shut down,
 * so the destructor checks that it runs before calling on it.
 */
#include "main/frontend/FrontendSoundEvents.h"

#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "libs/VantoSound/SoundEventResource.h"
#include "libs/VantoSound/VantoSamplePlayer.h"
#include "libs/VantoSound/VantoSoundCue.h"
#include "libs/VantoSound/VantoSoundEvent.h"
#include "libs/VantoSound/VantoSoundSample.h"
#include "main/audio/Recorder.h"
#include "main/audio/SoundInterface.h"

namespace Frontend
{
namespace
{
const char kBankName[] = "Trillo";

Audio::SoundInterface& Sound() { return Audio::SoundInterface::Instance(); }

// Gives an event's cue back to its player and frees all three; the engine is only asked while it runs.
void DestroyPlaybackEvent(Audio::PlaybackEvent* event, bool ownsParts)
{
    if (event == nullptr)
        return;
    if (event->m_handle >= 0 && Audio::SoundInterface::IsInitialised())
        event->m_pEvent->UnCue(event->m_pPlayer, event->m_handle);
    // False for the recording's event, whose sample and player are members that the next playback
    // uses again.
    if (ownsParts)
    {
        delete event->m_pEvent;
        delete event->m_pPlayer;
    }
    delete event;
}
}

FrontendSoundEvents::~FrontendSoundEvents()
{
    // Stopping goes through the engine, so it is skipped once the engine is down, and the delete
    // below then frees the event. After a normal stop the pointer is already null and that delete
    // does nothing.
    if (Audio::SoundInterface::IsInitialised())
        StopSamplePlayback();
    delete m_PlayerRecordingEvent;
    for (Audio::PlaybackEvent*& event : m_pSoundEvents)
    {
        DestroyPlaybackEvent(event, true);
        event = nullptr;
    }
    delete m_pSample;
    delete m_pSamplePlayer;
    // The bank goes last, after the events that were created from it.
    if (m_pSoundEventResource != nullptr && Audio::SoundInterface::IsInitialised())
        m_pSoundEventResource->Unload();
    delete m_pSoundEventResource;
}

void FrontendSoundEvents::LoadSoundEvents()
{
    vantoPrintf("Passing filename '%s' to vantoSound\n", kBankName);
    m_pSoundEventResource = new VantoSound::SoundEventResource(kBankName, -1);
    const bool resourceLoaded = Sound().LoadBank(m_pSoundEventResource);
    VANTO_ASSERT_MSG(resourceLoaded, "resourceLoaded");
    (void)resourceLoaded;
    vantoPrintf("Done loading sounds\n");
}

void FrontendSoundEvents::CreateSoundEvents()
{
    if (m_pSoundEventResource == nullptr)
        return;
    // The name table and m_pSoundEvents share the FrontEndSounds values as their index, so the
    // table's order must follow the enum or PlaySound starts the wrong sound.
    for (int soundEventIndex = 0; soundEventIndex < kFrontEndSoundMenuMax; ++soundEventIndex)
    {
        VANTO_ASSERT_MSG(g_pFrontEndMenuSounds[soundEventIndex], "g_pFrontEndMenuSounds[soundEventIndex]");
        auto* pEvent = new VantoSound::VantoSoundEvent();
        pEvent->CreateSoundEvent(m_pSoundEventResource, g_pFrontEndMenuSounds[soundEventIndex], nullptr);
        // The playback event carries both new objects, and DestroyPlaybackEvent frees them along
        // with it.
        m_pSoundEvents[soundEventIndex] = Sound().CreateSoundEvent(pEvent, new VantoSound::VantoSoundCue());
    }
    m_pSamplePlayer = new VantoSound::VantoSamplePlayer();
    m_PlayerRecordingEvent = nullptr;
    // Starts empty; StartSamplePlayback points it at the recorder's data.
    m_pSample = new VantoSound::VantoDataStream(nullptr, 0);
}

Audio::PlaybackEvent* FrontendSoundEvents::GetSoundEvent(FrontEndSounds eventIndex) const
{
    VANTO_ASSERT_MSG((eventIndex > kFrontEndSoundInvalid) && (eventIndex < kFrontEndSoundMenuMax),
                     "( eventIndex > kFrontEndSoundInvalid ) && ( eventIndex < kFrontEndSoundMenuMax )");
    // Repeats the assertion's test so that a bad index gives null, not a read outside the array,
    // even where the assertion does not stop the program.
    if (eventIndex <= kFrontEndSoundInvalid || eventIndex >= kFrontEndSoundMenuMax)
        return nullptr;
    return m_pSoundEvents[eventIndex];
}

void FrontendSoundEvents::PlaySound(FrontEndSounds which)
{
    // The invalid value is quietly accepted as no sound; GetSoundEvent would assert on it.
    if (which == kFrontEndSoundInvalid)
        return;
    vantoPrintf("FrontEnd::PlaySound - play sound number%d\n", static_cast<int>(which));
    if (Audio::PlaybackEvent* event = GetSoundEvent(which))
        Sound().Play(event);
}

// Fades the sound out, where StopAllSoundEvents cuts the menu sounds off at once.
void FrontendSoundEvents::StopSound(FrontEndSounds which)
{
    if (which == kFrontEndSoundInvalid)
        return;
    if (Audio::PlaybackEvent* event = GetSoundEvent(which))
        Sound().Stop(event, VantoSound::SoundStopFade);
}

void FrontendSoundEvents::StopAllSoundEvents()
{
    for (Audio::PlaybackEvent* event : m_pSoundEvents)
    {
        if (event != nullptr)
            Sound().Stop(event, VantoSound::SoundStopImmediate);
    }
}

void FrontendSoundEvents::PauseAllSoundEvents()
{
    for (Audio::PlaybackEvent* event : m_pSoundEvents)
    {
        if (event != nullptr)
            Sound().Pause(event);
    }
}

void FrontendSoundEvents::UnPauseAllSoundEvents()
{
    for (Audio::PlaybackEvent* event : m_pSoundEvents)
    {
        if (event != nullptr)
            Sound().UnPause(event);
    }
}

void FrontendSoundEvents::StopBGSoundLoop()
{
    if (m_pBackgroundSound == nullptr)
        return;
    Sound().Stop(m_pBackgroundSound, VantoSound::SoundStopImmediate);
    // Once this is null, a second stop and the mute calls do nothing. The event itself is not
    // freed here.
    m_pBackgroundSound = nullptr;
}

void FrontendSoundEvents::MuteBGSoundLoop() { SetBGSoundLoopVolume(0.0f); }

void FrontendSoundEvents::UnMuteBGSoundLoop() { SetBGSoundLoopVolume(1.0f); }

void FrontendSoundEvents::SetBGSoundLoopVolume(float volume)
{
    // Only the low 16 bits of the handle are compared, so -1 and 65535 both count as no handle and
    // the volume is left alone.
    if (m_pBackgroundSound != nullptr && static_cast<unsigned short>(m_pBackgroundSound->m_handle) != 0xFFFF)
        m_pBackgroundSound->m_pPlayer->SetVolume(m_pBackgroundSound->m_handle, volume);
}

void FrontendSoundEvents::StartSamplePlayback()
{
    if (m_pSample == nullptr)
        return;
    Audio::Recorder* recorder = Audio::Recorder::Get();
    // The sample borrows the recorder's buffer without copying it, so the buffer must stay in
    // place while the voice plays.
    m_pSample->m_data = reinterpret_cast<const char*>(recorder->m_dataBuffer);
    m_pSample->m_length = static_cast<unsigned int>(recorder->GetDataLength());
    DestroyPlaybackEvent(m_PlayerRecordingEvent, false);
    m_PlayerRecordingEvent = Sound().CreateSoundEvent(m_pSample, m_pSamplePlayer);
    Sound().Play(m_PlayerRecordingEvent);
}

void FrontendSoundEvents::StopSamplePlayback()
{
    if (m_PlayerRecordingEvent != nullptr)
        Sound().Stop(m_PlayerRecordingEvent, VantoSound::SoundStopImmediate);
    // The handle is read from the player and not from the event, so a cue is given back even when
    // no event is left. Testing the player covers m_pSample too, since CreateSoundEvents makes
    // both.
    if (m_pSamplePlayer != nullptr && m_pSamplePlayer->GetHandle() >= 0 && Audio::SoundInterface::IsInitialised())
        m_pSample->UnCue(m_pSamplePlayer, m_pSamplePlayer->GetHandle());
    delete m_PlayerRecordingEvent;
    m_PlayerRecordingEvent = nullptr;
}
}
