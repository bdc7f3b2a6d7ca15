#pragma once

#include "libs/VantoSound/SoundTypes.h"

namespace VantoSound
{
class VantoSoundCallback;

// A loadable resource of the sound library: a bank, or the file system the engine reads through.
class SoundResource
{
public:
    virtual ~SoundResource() {}
    virtual bool Load() = 0;
    virtual bool Unload() = 0;
    virtual void* GetResourceData() = 0;
    virtual ResourceState GetState() = 0;
    virtual int GetResourceHandle() = 0;
    virtual void SetCallbackTarget(VantoSoundCallback* target) = 0;
};

// The target of the engine's file callbacks.
class VantoSoundCallback
{
public:
    virtual ~VantoSoundCallback() {}
    virtual void SetCallbackData(SoundResource* resource, unsigned int handle) = 0;
    virtual SoundResource* GetCallbackResource(unsigned int handle) = 0;
};
}
