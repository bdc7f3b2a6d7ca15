/*
 * Starts, steps and shuts down the FMOD event engine and passes pause, resume and stop on to the
 * handle table. The Init forms differ in who provides the memory pool and whether files go through
 * a file resource, but all lead to CreateSystem, which fills the engine pointers and sets the
 * state. Other public calls expect that state until DeInit clears it, apart from
 * GetSoundSystemState, GetVolume and the memory figures.
 */
#include "libs/VantoSound/VantoSoundSystem.h"

#include "base/vantoAssert.h"
#include "host/audio/EngineCalls.h"
#include "libs/VantoSound/FileCallbacks.h"
#include "libs/VantoSound/FileSystemResource.h"
#include "libs/VantoSound/SoundPrint.h"
#include "libs/VantoSound/VantoSoundAllocator.h"
#include "libs/VantoSound/VantoSoundErrors.h"

#include <cmath>

FMOD::System* g_fmod = nullptr;

namespace VantoSound
{
namespace
{
constexpr int kEngineChannels = 32;
}

FMOD::EventSystem* VantoSoundSystemMaster::GetEventSystem()
{
    VANTO_ASSERT_MSG(m_state == SoundSystemStateInitialised, "m_state == SoundSystemStateInitialised");
    return m_pEventSystem;
}

FMOD::System* VantoSoundSystemMaster::GetSystem()
{
    // Null when the engine could not be created, which is why the samples test it before use.
    VANTO_ASSERT_MSG(m_state == SoundSystemStateInitialised, "m_state == SoundSystemStateInitialised");
    return m_pSystem;
}

bool VantoSoundSystemMaster::Init(SoundResource* fileResource, unsigned int bytes)
{
    // m_pMemPool must still be null at the call below, because the form with memory asserts that
    // too before storing the pool.
    VANTO_ASSERT_MSG(!m_pMemPool, "!m_pMemPool");
    // The form with memory keeps the pool.
    return Init(fileResource, new char[bytes], bytes);
}

bool VantoSoundSystemMaster::Init(SoundResource* fileResource, void* memory, unsigned int bytes)
{
    VANTO_ASSERT_MSG(m_state == SoundSystemStateUnInitialised, "m_state == SoundSystemStateUnInitialised");
    VANTO_ASSERT_MSG(fileResource, "pFileResource");
    VANTO_ASSERT_MSG(memory, "pMemory");
    VANTO_ASSERT_MSG(bytes, "nBytesToAllocate");
    VANTO_ASSERT_MSG(!m_pMemPool, "!m_pMemPool");
    m_pMemPool = static_cast<char*>(memory);
    m_pFileSystemCallback = new FileCallbacks;
    VANTO_ASSERT_MSG(m_pFileSystemCallback, "m_pFileSystemCallback");
    fileResource->SetCallbackTarget(m_pFileSystemCallback);
    if (!CreateSystem(memory, bytes))
        return false;
    VANTO_ASSERT_MSG(m_pSystem, "m_pSystem");
    // A plain cast without a check: the caller must pass a FileSystemResource.
    m_pFileSystemResource = static_cast<FileSystemResource*>(fileResource);
    VANTO_ASSERT_MSG(m_pFileSystemResource, "m_pFileSystemResource");
    const char* mediaPath = m_pFileSystemResource->GetMediaPath();
    VANTO_ASSERT_MSG(mediaPath, "pMediaPath");
    VANTO_SOUND_CHECK(FMOD_EventSystem_SetMediaPath(m_pEventSystem, mediaPath));
    VANTO_SOUND_CHECK(FMOD_System_SetFileSystem(m_pSystem, &FileCallbacks::FileOpen, &FileCallbacks::FileClose,
                                                &FileCallbacks::FileRead, &FileCallbacks::FileSeek, -1));
    ReportVersion();
    return true;
}

bool VantoSoundSystemMaster::Init(void* memory, unsigned int bytes)
{
    VANTO_ASSERT_MSG(m_state == SoundSystemStateUnInitialised, "m_state == SoundSystemStateUnInitialised");
    if (!CreateSystem(memory, bytes))
        return false;
    ReportVersion();
    return true;
}

bool VantoSoundSystemMaster::Init(unsigned int bytes)
{
    VANTO_ASSERT_MSG(!m_pMemPool, "!m_pMemPool");
    // The form called here neither stores nor checks the pool, so it is stored first. A char
    // pointer converts to void* but not to SoundResource*, so the call picks the form without
    // files.
    m_pMemPool = new char[bytes];
    return Init(m_pMemPool, bytes);
}

bool VantoSoundSystemMaster::CreateSystem(void* memory, unsigned int bytes)
{
    VANTO_ASSERT_MSG(m_state == SoundSystemStateUnInitialised, "m_state == SoundSystemStateUnInitialised");
    VANTO_ASSERT_MSG(memory, "pMemory");
    VANTO_ASSERT_MSG(bytes, "nBytesToAllocate");
    // FMOD takes its memory pool only before any of its objects exists, so this precedes the
    // creation. The pool must stay valid until the engine is released.
    VANTO_SOUND_CHECK(FMOD_Memory_Initialize(memory, static_cast<int>(bytes), nullptr, nullptr, nullptr));
    FMOD_RESULT created = FMOD_EventSystem_Create(&m_pEventSystem);
    VANTO_SOUND_CHECK(created);
    // Without an output the program runs silent: the library's calls then meet null engine objects.
    if (created != FMOD_OK)
        return false;
    VANTO_SOUND_CHECK(FMOD_EventSystem_Init(m_pEventSystem, kEngineChannels, 0, nullptr));
    // The low-level system belongs to the event system and goes with it, so DeInit releases only
    // the event system.
    VANTO_SOUND_CHECK(FMOD_EventSystem_GetSystemObject(m_pEventSystem, &m_pSystem));
    g_fmod = m_pSystem;
    m_state = SoundSystemStateInitialised;
    return true;
}

void VantoSoundSystemMaster::ReportVersion()
{
    VANTO_ASSERT_MSG(m_pEventSystem, "m_pEventSystem");
    unsigned int version = 0;
    VANTO_SOUND_CHECK(FMOD_EventSystem_GetVersion(m_pEventSystem, &version));
}

void VantoSoundSystemMaster::DeInit()
{
    VANTO_ASSERT_MSG(m_state == SoundSystemStateInitialised, "m_state == SoundSystemStateInitialised");
    DebugPrint("VantoSound: ");
    DebugPrint("VantoSound: Deleting EventSystem\n");
    VANTO_SOUND_CHECK(FMOD_EventSystem_Release(m_pEventSystem));
    // The released engine's objects must not be reached again, by the library or the live monitor.
    m_pEventSystem = nullptr;
    m_pSystem = nullptr;
    g_fmod = nullptr;
    m_pMemPool = nullptr;
    // Null when Init had no file resource; deleting null does nothing.
    delete m_pFileSystemCallback;
    m_pFileSystemCallback = nullptr;
    m_state = SoundSystemStateUnInitialised;
}

void VantoSoundSystemMaster::Update()
{
    VANTO_ASSERT_MSG(m_state == SoundSystemStateInitialised, "m_state == SoundSystemStateInitialised");
    // The engine steps first so that the players read states from this update. The other way
    // round, an event that just ended would be noticed one update late.
    VANTO_SOUND_CHECK(FMOD_EventSystem_Update(m_pEventSystem));
    VantoSoundAllocator::Instance().Update();
}

void VantoSoundSystemMaster::Pause()
{
    VANTO_ASSERT_MSG(m_state == SoundSystemStateInitialised, "m_state == SoundSystemStateInitialised");
    VantoSoundAllocator::Instance().Pause();
}

void VantoSoundSystemMaster::Resume()
{
    VANTO_ASSERT_MSG(m_state == SoundSystemStateInitialised, "m_state == SoundSystemStateInitialised");
    VantoSoundAllocator::Instance().Resume();
}

void VantoSoundSystemMaster::Stop()
{
    VANTO_ASSERT_MSG(m_state == SoundSystemStateInitialised, "m_state == SoundSystemStateInitialised");
    // The table stops playing players only, so paused and suspended ones stay as they are.
    VantoSoundAllocator::Instance().Stop(SoundStopImmediate);
}

SoundSystemState VantoSoundSystemMaster::GetSoundSystemState() { return m_state; }

// No sound memory is handed out here: Alloc and GetAddress give null, Free does nothing and
// ReserveVoice gives 0.
void* VantoSoundSystemMaster::Alloc(unsigned int)
{
    VANTO_ASSERT_MSG(m_state == SoundSystemStateInitialised, "m_state == SoundSystemStateInitialised");
    return nullptr;
}

void VantoSoundSystemMaster::Free(void*)
{
    VANTO_ASSERT_MSG(m_state == SoundSystemStateInitialised, "m_state == SoundSystemStateInitialised");
}

int VantoSoundSystemMaster::ReserveVoice(unsigned int)
{
    VANTO_ASSERT_MSG(m_state == SoundSystemStateInitialised, "m_state == SoundSystemStateInitialised");
    return 0;
}

void* VantoSoundSystemMaster::GetAddress(void* allocation)
{
    VANTO_ASSERT_MSG(m_state == SoundSystemStateInitialised, "m_state == SoundSystemStateInitialised");
    VANTO_ASSERT_MSG(allocation, "pAlloc");
    return nullptr;
}

unsigned int VantoSoundSystemMaster::GetMaxMemorySize()
{
    // The peak use so far is returned, not the size of the pool. Both figures stay 0 if the engine
    // writes nothing.
    int current = 0, most = 0;
    VANTO_SOUND_CHECK(FMOD_Memory_GetStats(&current, &most));
    return static_cast<unsigned int>(most);
}

unsigned int VantoSoundSystemMaster::GetUsedMemorySize()
{
    int current = 0, most = 0;
    VANTO_SOUND_CHECK(FMOD_Memory_GetStats(&current, &most));
    return static_cast<unsigned int>(current);
}

void VantoSoundSystemMaster::SetVolume(int decibels)
{
    VANTO_ASSERT_MSG(m_state == SoundSystemStateInitialised, "m_state == SoundSystemStateInitialised");
    // Decibels become a linear factor: 0 gives 1, -20 gives 10 to the power -1, which is 0.1, and
    // 20 gives 10.
    float gain = static_cast<float>(std::pow(10.0, decibels / 20.0));
    FMOD::ChannelGroup* master = nullptr;
    // A missing engine or group is reported as a stale handle instead of being called through a
    // null pointer.
    VANTO_SOUND_CHECK(m_pSystem ? m_pSystem->getMasterChannelGroup(&master) : FMOD_ERR_STALE_HANDLE);
    VANTO_SOUND_CHECK(master ? master->setVolume(gain) : FMOD_ERR_STALE_HANDLE);
    m_masterVolume = decibels;
}

int VantoSoundSystemMaster::GetVolume() { return m_masterVolume; }
}
