/*
 * Passes the engine's open, close, read and seek calls to one registered resource. The entry
 * points are static and get no object, so they find the resource through the static
 * m_pCallbackResource. SetCallbackData must therefore run before the first file call.
 */
#include "libs/VantoSound/FileCallbacks.h"

#include "base/vantoAssert.h"
#include "libs/VantoSound/FileSystemResource.h"

namespace VantoSound
{
SoundResource* FileCallbacks::m_pCallbackResource = nullptr;

namespace
{
// The downcast is unchecked, so only a FileSystemResource may be registered.
FileSystemResource* Registered(SoundResource* resource) { return static_cast<FileSystemResource*>(resource); }
}

// Empties the shared pointer, which SetCallbackData requires before another resource can be
// registered.
FileCallbacks::~FileCallbacks() { m_pCallbackResource = nullptr; }

void FileCallbacks::SetCallbackData(SoundResource* resource, unsigned int handle)
{
    VANTO_ASSERT_MSG(resource, "pCallbackData");
    // The pointer is shared by all instances, so only one resource can be registered at a time,
    // whereas the handle belongs to the instance.
    VANTO_ASSERT_MSG(!m_pCallbackResource, "!m_pCallbackResource");
    m_pCallbackResource = resource;
    m_resourceHandle = handle;
}

SoundResource* FileCallbacks::GetCallbackResource(unsigned int handle)
{
    VANTO_ASSERT_MSG(handle == m_resourceHandle, "resourceHandle == m_resourceHandle");
    return m_pCallbackResource;
}

FMOD_RESULT FileCallbacks::FileOpen(const char* name, int, unsigned int* fileSize, void** handle, void** userData)
{
    VANTO_ASSERT_MSG(m_pCallbackResource, "m_pCallbackResource");
    VANTO_ASSERT_MSG(name, "pName");
    VANTO_ASSERT_MSG(fileSize, "pFileSize");
    VANTO_ASSERT_MSG(handle, "pHandle");
    // Keeps a null pointer from being used should execution continue past the assert.
    if (!m_pCallbackResource)
        return FMOD_ERR_FILE_NOT_OPENED;
    bool done = Registered(m_pCallbackResource)->DoOpenCallback(name, fileSize, handle, userData);
    VANTO_ASSERT_MSG(done, "false");
    return FMOD_OK;
}

FMOD_RESULT FileCallbacks::FileClose(void* handle, void* userData)
{
    VANTO_ASSERT_MSG(m_pCallbackResource, "m_pCallbackResource");
    VANTO_ASSERT_MSG(handle, "pHandle");
    if (!m_pCallbackResource)
        return FMOD_OK;
    bool done = Registered(m_pCallbackResource)->DoCloseCallback(handle, userData);
    VANTO_ASSERT_MSG(done, "false");
    return FMOD_OK;
}

FMOD_RESULT FileCallbacks::FileRead(void* handle, void* buffer, unsigned int bytes, unsigned int* bytesRead,
                                    void* userData)
{
    VANTO_ASSERT_MSG(m_pCallbackResource, "m_pCallbackResource");
    VANTO_ASSERT_MSG(handle, "pHandle");
    VANTO_ASSERT_MSG(buffer, "pBuffer");
    VANTO_ASSERT_MSG(bytesRead, "pBytesRead");
    if (!m_pCallbackResource || !bytesRead)
        return FMOD_ERR_END_OF_FILE;
    *bytesRead = 0;
    bool done = Registered(m_pCallbackResource)->DoReadCallback(handle, buffer, bytes, bytesRead, userData);
    VANTO_ASSERT_MSG(done, "false");
    // Asking for 4096 bytes and getting 1000 reports end of file, with 1000 left in bytesRead; a
    // full read is OK even if it reaches the last byte.
    return *bytesRead < bytes ? FMOD_ERR_END_OF_FILE : FMOD_OK;
}

FMOD_RESULT FileCallbacks::FileSeek(void* handle, unsigned int position, void* userData)
{
    VANTO_ASSERT_MSG(m_pCallbackResource, "m_pCallbackResource");
    VANTO_ASSERT_MSG(handle, "pHandle");
    if (!m_pCallbackResource)
        return FMOD_OK;
    bool done = Registered(m_pCallbackResource)->DoSeekCallback(handle, position, userData);
    VANTO_ASSERT_MSG(done, "false");
    return FMOD_OK;
}
}
