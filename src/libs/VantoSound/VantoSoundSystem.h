#pragma once

#include "base/StaticSingleton.h"
#include "libs/VantoSound/SoundSystem.h"

namespace VantoSound
{
class FileSystemResource;
class VantoSoundCallback;

class VantoSoundSystemMaster : public SoundSystem
{
public:
    FMOD::EventSystem* GetEventSystem() override;
    FMOD::System* GetSystem() override;
    // Allocates the pool from the general heap, then as the form with memory.
    bool Init(SoundResource* fileResource, unsigned int bytes) override;
    // The program's form: the engine in that pool, every file it opens read through the file resource.
    bool Init(SoundResource* fileResource, void* memory, unsigned int bytes) override;
    // The engine alone: no file system, no media path.
    bool Init(void* memory, unsigned int bytes) override;
    bool Init(unsigned int bytes) override;
    void DeInit() override;
    void Update() override;
    void Pause() override;
    void Resume() override;
    void Stop() override;
    SoundSystemState GetSoundSystemState() override;
    void* Alloc(unsigned int bytes) override;
    void Free(void* memory) override;
    int ReserveVoice(unsigned int voice) override;
    unsigned int GetMaxMemorySize() override;
    unsigned int GetUsedMemorySize() override;
    void SetVolume(int decibels) override;
    int GetVolume() override;
    void* GetAddress(void* allocation) override;

protected:
    bool CreateSystem(void* memory, unsigned int bytes);
    void ReportVersion();

    FMOD::EventSystem* m_pEventSystem = nullptr;
    FMOD::System* m_pSystem = nullptr;
    char* m_pMemPool = nullptr;
    VantoSoundCallback* m_pFileSystemCallback = nullptr;
    FileSystemResource* m_pFileSystemResource = nullptr;
    SoundSystemState m_state = SoundSystemStateUnInitialised;
    int m_masterVolume = 0;
};

// The one sound system of the program.
class VantoSoundSystem : public StaticSingleton<VantoSoundSystem>, public VantoSoundSystemMaster
{
};
}

// The engine's low-level system while the sound system is initialised; the live monitor plays through it.
extern FMOD::System* g_fmod;
