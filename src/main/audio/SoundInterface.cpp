/*
 * Wraps the sound library behind one object that starts it, updates it each frame, pauses it and
 * takes it down. InitSound has to come first: the frame, pause and bank calls assert m_initialised
 * and do nothing without it. Sound events are cued when their PlaybackEvent is built, and the
 * playback calls then pass the stored handle to the event's player.
 */
#include "main/audio/SoundInterface.h"

#include "base/vantoAssert.h"
#include "libs/VantoSound/FileSystemResource.h"
#include "libs/VantoSound/SoundEvent.h"
#include "libs/VantoSound/SoundEventResource.h"
#include "libs/VantoSound/SoundPlayer.h"
#include "libs/VantoSound/VantoSoundSystem.h"
#include "libs/vantoThreads/vtimer.h"
#include "main/audio/FileSystemHandler.h"
#include "main/memory/AssetMemory.h"

namespace Audio
{
const char* const kFrontEndBankPrefix = "sound/banks/";

bool SoundInterface::m_initialised = false;

std::string SoundInterface::FrontEndBankFile()
{
    return std::string(kFrontEndBankPrefix) + kDefaultSoundTheme + VantoSound::kFmodEventFileSuffix;
}

// The pointers are tested again after the asserts, so a null event or player leaves the handle at
// -1 instead of being used.
PlaybackEvent::PlaybackEvent(VantoSound::SoundEvent* event, VantoSound::SoundPlayer* player)
    : m_pEvent(event), m_pPlayer(player), m_handle(-1)
{
    VANTO_ASSERT_MSG(m_pEvent, "m_pEvent");
    VANTO_ASSERT_MSG(m_pPlayer, "m_pPlayer");
    if (m_pEvent && m_pPlayer)
        m_handle = m_pEvent->Cue(m_pPlayer);
}

// Built first, the sound system is destroyed after the facade, whose destructor still takes it down.
SoundInterface::SoundInterface() { VantoSound::VantoSoundSystem::Instance(); }

SoundInterface::~SoundInterface()
{
    if (m_initialised)
        DestroySound();
}

// The file handler comes up first because the engine is handed its file resource. Call this again
// only after DestroySound, since the handler pointer is overwritten.
void SoundInterface::InitSound()
{
    VANTO_ASSERT_MSG(!m_initialised, "!m_initialised");
    m_pFileSystemHandler = new FileSystemHandler(kFrontEndBankPrefix);
    VANTO_ASSERT_MSG(m_pFileSystemHandler, "m_pFileSystemHandler");
    m_pFileSystemHandler->Init();
    VantoSound::FileSystemResource* pFileResource = m_pFileSystemHandler->GetFileSystemResource();
    VANTO_ASSERT_MSG(pFileResource, "pFileResource");
    AssetMemoryVisualiser::SetActiveAllocType(AssetMemoryVisualiser::ALLOC_TYPE_SOUND);
    // Taken for the program's life: the engine keeps its pool across resets of the facade.
    void* memory = AllocateAssetMemory(kSoundMemoryBytes);
    VantoSound::VantoSoundSystem::Instance().Init(pFileResource, memory, kSoundMemoryBytes);
    m_initialised = true;
}

void SoundInterface::DestroySound()
{
    if (!m_initialised)
        return;
    VantoSound::VantoSoundSystem& system = VantoSound::VantoSoundSystem::Instance();
    // The engine goes down before the file handler whose resource it was given at start-up.
    if (system.GetSoundSystemState() == VantoSound::SoundSystemStateInitialised)
        system.DeInit();
    m_pFileSystemHandler->DeInit();
    delete m_pFileSystemHandler;
    m_pFileSystemHandler = nullptr;
    m_initialised = false;
}

void SoundInterface::UpdateSound()
{
    VANTO_ASSERT_MSG(m_initialised, "m_initialised");
    if (!m_initialised)
        return;
    VantoSound::VantoSoundSystem::Instance().Update();
    ++m_numUpdates;
    m_accumulatedFrameTime += GetPrevFrameTime();
    // The mean covers every update so far, as neither InitSound nor DestroySound resets the sums.
    // With 100 updates in 1.68 s the average is 0.0168 s, which gives 59.5, and the added 0.5
    // makes the cast round to 60. Until some frame time has passed the rate stays as it was, which
    // avoids a division by zero.
    if (m_accumulatedFrameTime > 0.0f)
        m_frameRate = static_cast<unsigned int>(0.5 + 1.0 / (m_accumulatedFrameTime / m_numUpdates));
}

void SoundInterface::PauseSound()
{
    VANTO_ASSERT_MSG(m_initialised, "m_initialised");
    if (m_initialised)
        VantoSound::VantoSoundSystem::Instance().Pause();
}

void SoundInterface::ResumeSound()
{
    VANTO_ASSERT_MSG(m_initialised, "m_initialised");
    if (m_initialised)
        VantoSound::VantoSoundSystem::Instance().Resume();
}

// Returns false before start-up, for a null resource, or when the resource's own Load fails.
bool SoundInterface::LoadBank(VantoSound::SoundResource* pResource)
{
    VANTO_ASSERT_MSG(m_initialised, "m_initialised");
    VANTO_ASSERT_MSG(pResource, "pResource");
    if (!m_initialised || !pResource)
        return false;
    bool isLoaded = pResource->Load();
    VANTO_ASSERT_MSG(isLoaded, "isLoaded");
    return isLoaded;
}

// The result is not null even when nothing could be cued, so callers that need to know must look
// at m_handle.
PlaybackEvent* SoundInterface::CreateSoundEvent(VantoSound::SoundEvent* event, VantoSound::SoundPlayer* player)
{
    VANTO_ASSERT_MSG(m_initialised, "m_initialised");
    return new PlaybackEvent(event, player);
}

namespace
{
// Guards the four playback calls below: a null event or a handle of -1 never reaches the player.
bool Cued(const PlaybackEvent* pPlaybackEvent)
{
    VANTO_ASSERT_MSG(pPlaybackEvent, "pPlaybackEvent");
    return pPlaybackEvent && pPlaybackEvent->m_handle != -1;
}
}

void SoundInterface::Play(PlaybackEvent* pPlaybackEvent)
{
    if (Cued(pPlaybackEvent))
        pPlaybackEvent->m_pPlayer->Play(pPlaybackEvent->m_handle);
}

void SoundInterface::Stop(PlaybackEvent* pPlaybackEvent, VantoSound::SoundStopType stopType)
{
    if (Cued(pPlaybackEvent))
        pPlaybackEvent->m_pPlayer->Stop(pPlaybackEvent->m_handle, stopType);
}

void SoundInterface::Pause(PlaybackEvent* pPlaybackEvent)
{
    if (Cued(pPlaybackEvent))
        pPlaybackEvent->m_pPlayer->Pause(pPlaybackEvent->m_handle);
}

void SoundInterface::UnPause(PlaybackEvent* pPlaybackEvent)
{
    if (Cued(pPlaybackEvent))
        pPlaybackEvent->m_pPlayer->Restart(pPlaybackEvent->m_handle);
}

short SoundInterface::StartMicPlayback(unsigned int, unsigned int, unsigned int) { return -1; }

// StartMicPlayback gives out no valid handle, so there is nothing to stop here or to set a volume
// on below.
void SoundInterface::StopMicPlayback(short, unsigned int, VantoSound::SoundStopType) {}

void SoundInterface::SetMicVolume(short, unsigned int, float) {}
}
