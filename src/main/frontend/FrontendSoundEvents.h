#pragma once

#include "main/frontend/FrontEndSounds.h"

namespace Audio
{
struct PlaybackEvent;
}
namespace VantoSound
{
class SoundEventResource;
class VantoDataStream;
class VantoSamplePlayer;
}

namespace Frontend
{
// The menus' sound events, one per FrontEndSounds entry, made once from the "Trillo" bank and kept for the whole
// run; beside them the player of the singers' recorded voices and the background loop's slot. The front-end
// singleton holds one and passes its sound operations on to it.
class FrontendSoundEvents
{
public:
    FrontendSoundEvents() = default;
    ~FrontendSoundEvents();
    FrontendSoundEvents(const FrontendSoundEvents&) = delete;
    FrontendSoundEvents& operator=(const FrontendSoundEvents&) = delete;

    void LoadSoundEvents();
    void CreateSoundEvents();
    Audio::PlaybackEvent* GetSoundEvent(FrontEndSounds eventIndex) const;
    void PlaySound(FrontEndSounds which);
    // Fades one sound out over its event's fade time: a looping sound plays until it is stopped.
    void StopSound(FrontEndSounds which);
    void StopAllSoundEvents();
    void PauseAllSoundEvents();
    void UnPauseAllSoundEvents();

    void StopBGSoundLoop();
    void MuteBGSoundLoop();
    void UnMuteBGSoundLoop();

    void StartSamplePlayback();
    void StopSamplePlayback();
    VantoSound::VantoSamplePlayer* GetSamplePlayer() const { return m_pSamplePlayer; }

    Audio::PlaybackEvent* m_pSoundEvents[kFrontEndSoundMenuMax] = {};
    VantoSound::SoundEventResource* m_pSoundEventResource = nullptr;
    Audio::PlaybackEvent* m_PlayerRecordingEvent = nullptr;
    VantoSound::VantoSamplePlayer* m_pSamplePlayer = nullptr;
    VantoSound::VantoDataStream* m_pSample = nullptr;
    // Nothing in the game fills the loop's slot; the loop operations find it empty.
    Audio::PlaybackEvent* m_pBackgroundSound = nullptr;

private:
    void SetBGSoundLoopVolume(float volume);
};
}
