#pragma once

#include "host/audio/EngineTypes.h"
#include "libs/VantoSound/SoundResource.h"

namespace VantoSound
{
// The engine's four file entry points, passed on to the one registered file resource.
class FileCallbacks : public VantoSoundCallback
{
public:
    ~FileCallbacks() override;
    void SetCallbackData(SoundResource* resource, unsigned int handle) override;
    SoundResource* GetCallbackResource(unsigned int handle) override;

    static FMOD_RESULT FileOpen(const char* name, int unicode, unsigned int* fileSize, void** handle, void** userData);
    static FMOD_RESULT FileClose(void* handle, void* userData);
    // The end-of-file result when fewer bytes came than were asked for.
    static FMOD_RESULT FileRead(void* handle, void* buffer, unsigned int bytes, unsigned int* bytesRead,
                                void* userData);
    static FMOD_RESULT FileSeek(void* handle, unsigned int position, void* userData);

private:
    unsigned int m_resourceHandle = 0;
    static SoundResource* m_pCallbackResource;
};
}
