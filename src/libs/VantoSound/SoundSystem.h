/*
 * Sets out the abstract interface to the sound engine: start and shutdown, updating, pausing the
 * whole system, memory and overall volume. The Init overloads differ in whether the caller brings
 * a file resource, a memory block or just a byte count. Engine types are only forward declared, so
 * including this header does not pull in the engine's own.
 */
#pragma once

#include "libs/VantoSound/SoundTypes.h"

namespace FMOD
{
class EventSystem;
class System;
}

namespace VantoSound
{
class SoundResource;

// The owner of the sound engine for the whole program.
class SoundSystem
{
public:
    virtual ~SoundSystem() {}
    virtual FMOD::EventSystem* GetEventSystem() = 0;
    virtual FMOD::System* GetSystem() = 0;
    virtual bool Init(SoundResource* fileResource, unsigned int bytes) = 0;
    virtual bool Init(SoundResource* fileResource, void* memory, unsigned int bytes) = 0;
    virtual bool Init(void* memory, unsigned int bytes) = 0;
    virtual bool Init(unsigned int bytes) = 0;
    virtual void DeInit() = 0;
    virtual void Update() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Stop() = 0;
    virtual SoundSystemState GetSoundSystemState() = 0;
    virtual void* Alloc(unsigned int bytes) = 0;
    virtual void Free(void* memory) = 0;
    virtual int ReserveVoice(unsigned int voice) = 0;
    virtual unsigned int GetMaxMemorySize() = 0;
    virtual unsigned int GetUsedMemorySize() = 0;
    // Whole decibels, unlike a single player's volume, which the sample player requires to lie
    // between 0 and 1.
    virtual void SetVolume(int decibels) = 0;
    virtual int GetVolume() = 0;
    virtual void* GetAddress(void* allocation) = 0;
};
}
