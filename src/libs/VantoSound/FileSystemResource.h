/*
 * Declares a sound resource that carries file functions instead of sound data. Its state moves
 * from uninitialised to initialised in SetCallbacks, and the Do functions then relay requests to
 * the stored pointers.
 */
#pragma once

#include "libs/VantoSound/SoundResource.h"

namespace VantoSound
{
// The game's file functions, registered for the engine's file access, and the media path the engine prefixes.
class FileSystemResource : public SoundResource
{
public:
    // In all four function types, object is the pointer given to SetCallbacks, and the result is
    // true on success.
    typedef bool (*UserOpen)(void* object, const char* name, unsigned int* fileSize, void** handle, void** userData);
    typedef bool (*UserClose)(void* object, void* handle, void* userData);
    typedef bool (*UserRead)(void* object, void* handle, void* buffer, unsigned int bytes, unsigned int* bytesRead,
                             void* userData);
    typedef bool (*UserSeek)(void* object, void* handle, unsigned int position, void* userData);

    FileSystemResource(const char* mediaPath, unsigned int handle);

    void SetCallbacks(void* object, UserOpen open, UserClose close, UserRead read, UserSeek seek);
    bool DoOpenCallback(const char* name, unsigned int* fileSize, void** handle, void** userData);
    bool DoCloseCallback(void* handle, void* userData);
    bool DoReadCallback(void* handle, void* buffer, unsigned int bytes, unsigned int* bytesRead, void* userData);
    bool DoSeekCallback(void* handle, unsigned int position, void* userData);
    const char* GetMediaPath() const { return m_pMediaPath; }

    // Load and Unload do no work here and return false; neither touches m_state.
    bool Load() override { return false; }
    bool Unload() override { return false; }
    // The void pointer is made from a FileSystemResource pointer, so it must be cast back to that
    // very type.
    void* GetResourceData() override { return this; }
    ResourceState GetState() override { return m_state; }
    int GetResourceHandle() override { return static_cast<int>(m_resourceHandle); }
    // Registers this resource with the target.
    void SetCallbackTarget(VantoSoundCallback* target) override;

private:
    UserOpen m_pUserOpen = nullptr;
    UserClose m_pUserClose = nullptr;
    UserRead m_pUserRead = nullptr;
    UserSeek m_pUserSeek = nullptr;
    // Passed through to the user functions untouched and never deleted here.
    void* m_pCallbackObject = nullptr;
    VantoSoundCallback* m_pCallbackTarget = nullptr;
    // Borrowed from the constructor's caller, not copied.
    const char* m_pMediaPath;
    ResourceState m_state = ResourceStateUnInitialised;
    unsigned int m_resourceHandle;
};
}
