/*
 * Holds a set of user file functions and forwards each file request to the matching one, with the
 * registered object as first argument. The order is fixed by m_state: SetCallbacks first, then
 * SetCallbackTarget, after which the target can send requests to the Do functions.
 */
#include "libs/VantoSound/FileSystemResource.h"

#include "base/vantoAssert.h"

namespace VantoSound
{
// Keeps the pointer without copying the text, so the media path must outlive this resource.
FileSystemResource::FileSystemResource(const char* mediaPath, unsigned int handle)
    : m_pMediaPath(mediaPath), m_resourceHandle(handle)
{
    VANTO_ASSERT_MSG(m_pMediaPath, "m_pMediaPath");
}

void FileSystemResource::SetCallbacks(void* object, UserOpen open, UserClose close, UserRead read, UserSeek seek)
{
    // Can be done only once: nothing in this class sets the state back.
    VANTO_ASSERT_MSG(m_state == ResourceStateUnInitialised, "m_state == ResourceStateUnInitialised");
    VANTO_ASSERT_MSG(object, "pCallbackObject");
    VANTO_ASSERT_MSG(open, "pUserOpen");
    VANTO_ASSERT_MSG(close, "pUserClose");
    VANTO_ASSERT_MSG(read, "pUserRead");
    VANTO_ASSERT_MSG(seek, "pUserSeek");
    m_pCallbackObject = object;
    m_pUserOpen = open;
    m_pUserClose = close;
    m_pUserRead = read;
    m_pUserSeek = seek;
    // SetCallbackTarget and the Do functions assert this state.
    m_state = ResourceStateInitialised;
}

void FileSystemResource::SetCallbackTarget(VantoSoundCallback* target)
{
    VANTO_ASSERT_MSG(m_state == ResourceStateInitialised, "m_state == ResourceStateInitialised");
    VANTO_ASSERT_MSG(target, "pCallbackTarget");
    m_pCallbackTarget = target;
    // Hands out a raw pointer to this object, which FileCallbacks stores without owning it; the
    // resource has to live as long as it is registered.
    target->SetCallbackData(this, m_resourceHandle);
}

bool FileSystemResource::DoOpenCallback(const char* name, unsigned int* fileSize, void** handle, void** userData)
{
    VANTO_ASSERT_MSG(m_state == ResourceStateInitialised, "m_state == ResourceStateInitialised");
    VANTO_ASSERT_MSG(m_pUserOpen, "m_pUserOpen");
    // A missing function gives false, just as a failing one does.
    return m_pUserOpen && m_pUserOpen(m_pCallbackObject, name, fileSize, handle, userData);
}

bool FileSystemResource::DoCloseCallback(void* handle, void* userData)
{
    VANTO_ASSERT_MSG(m_state == ResourceStateInitialised, "m_state == ResourceStateInitialised");
    VANTO_ASSERT_MSG(m_pUserClose, "m_pUserClose");
    return m_pUserClose && m_pUserClose(m_pCallbackObject, handle, userData);
}

bool FileSystemResource::DoReadCallback(void* handle, void* buffer, unsigned int bytes, unsigned int* bytesRead,
                                        void* userData)
{
    VANTO_ASSERT_MSG(m_state == ResourceStateInitialised, "m_state == ResourceStateInitialised");
    VANTO_ASSERT_MSG(m_pUserRead, "m_pUserRead");
    return m_pUserRead && m_pUserRead(m_pCallbackObject, handle, buffer, bytes, bytesRead, userData);
}

bool FileSystemResource::DoSeekCallback(void* handle, unsigned int position, void* userData)
{
    VANTO_ASSERT_MSG(m_state == ResourceStateInitialised, "m_state == ResourceStateInitialised");
    VANTO_ASSERT_MSG(m_pUserSeek, "m_pUserSeek");
    return m_pUserSeek && m_pUserSeek(m_pCallbackObject, handle, position, userData);
}
}
