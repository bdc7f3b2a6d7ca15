/*
 * Connects the sound engine's file callbacks to disc loaders. Init hands the resource this object
 * and four static functions, which cast the object pointer back and forward to the matching
 * member. A file's handle is a heap-allocated loader that FileOpen creates and FileClose deletes,
 * so an open has to be paired with a close. Init must come before any file use, because the
 * members assert on m_initialised.
 */
#include "main/audio/FileSystemHandler.h"

#include "base/vantoAssert.h"
#include "libs/VantoSound/FileSystemResource.h"
#include "libs/vantoDisk/InputSource.h"
#include "libs/vantoDisk/Loader.h"

#include <algorithm>

namespace Audio
{
namespace
{
FileSystemHandler* Me(void* object)
{
    VANTO_ASSERT_MSG(object, "pMe");
    return static_cast<FileSystemHandler*>(object);
}
}

FileSystemHandler::FileSystemHandler(const char* mediaPath)
    : m_pFileSystemHandler(new VantoSound::FileSystemResource(mediaPath, 0))
{
}

FileSystemHandler::~FileSystemHandler() { delete m_pFileSystemHandler; }

void FileSystemHandler::Init()
{
    VANTO_ASSERT_MSG(!m_initialised, "!m_initialised");
    // The resource is given this raw pointer for its callbacks, so the object must outlive any
    // file use.
    m_pFileSystemHandler->SetCallbacks(this, &DoFileOpen, &DoFileClose, &DoFileRead, &DoFileSeek);
    m_initialised = true;
}

void FileSystemHandler::DeInit()
{
    VANTO_ASSERT_MSG(m_initialised, "m_initialised");
    m_initialised = false;
}

bool FileSystemHandler::DoFileOpen(void* me, const char* name, unsigned int* fileSize, void** handle, void** userData)
{
    return Me(me)->FileOpen(name, fileSize, handle, userData);
}

bool FileSystemHandler::DoFileClose(void* me, void* handle, void* userData)
{
    return Me(me)->FileClose(handle, userData);
}

bool FileSystemHandler::DoFileRead(void* me, void* handle, void* buffer, unsigned int bytes, unsigned int* bytesRead,
                                   void* userData)
{
    return Me(me)->FileRead(handle, buffer, bytes, bytesRead, userData);
}

bool FileSystemHandler::DoFileSeek(void* me, void* handle, unsigned int position, void* userData)
{
    return Me(me)->FileSeek(handle, position, userData);
}

bool FileSystemHandler::FileOpen(const char* name, unsigned int* fileSize, void** handle, void*)
{
    VANTO_ASSERT_MSG(m_initialised, "m_initialised");
    VANTO_ASSERT_MSG(name, "pName");
    VANTO_ASSERT_MSG(fileSize, "pFileSize");
    VANTO_ASSERT_MSG(handle, "pHandle");
    // The engine's name already carries the media path.
    auto* loader = new vantoDisk::Loader(name);
    *fileSize = loader->IsOpen() ? loader->Source().Remaining() : 0;
    *handle = loader;
    // True even when the file did not open: the size is then 0, and the handle still has to go
    // through FileClose to free the loader.
    return true;
}

bool FileSystemHandler::FileClose(void* handle, void*)
{
    VANTO_ASSERT_MSG(m_initialised, "m_initialised");
    VANTO_ASSERT_MSG(handle, "pHandle");
    auto* loader = static_cast<vantoDisk::Loader*>(handle);
    VANTO_ASSERT_MSG(loader, "pLoader");
    delete loader;
    return true;
}

bool FileSystemHandler::FileRead(void* handle, void* buffer, unsigned int bytes, unsigned int* bytesRead, void*)
{
    VANTO_ASSERT_MSG(m_initialised, "m_initialised");
    VANTO_ASSERT_MSG(handle, "pHandle");
    VANTO_ASSERT_MSG(buffer, "pBuf");
    VANTO_ASSERT_MSG(bytesRead, "pBytesRead");
    auto* loader = static_cast<vantoDisk::Loader*>(handle);
    VANTO_ASSERT_MSG(loader, "pLoader");
    // Clamped to what is left: with 100 bytes remaining, a request for 4096 reads 100. At the end
    // of the file or on a closed loader it asks for 0, and the call still succeeds.
    unsigned int wanted = loader->IsOpen() ? std::min(bytes, loader->Source().Remaining()) : 0;
    *bytesRead = loader->Read(buffer, wanted);
    return true;
}

bool FileSystemHandler::FileSeek(void*, unsigned int, void*)
{
    VANTO_ASSERT_MSG(m_initialised, "m_initialised");
    return true;
}
}
