#include "support/libs/DiscFiles.h"

#include "host/settings/Settings.h"

#include <cstdio>
#include <string>

namespace
{
bool Open(void*, const char* name, unsigned int* fileSize, void** handle, void**)
{
    std::FILE* file = std::fopen((host::Settings().discRoot + "/" + name).c_str(), "rb");
    long size = 0;
    if (file != nullptr && std::fseek(file, 0, SEEK_END) == 0)
    {
        size = std::ftell(file);
        std::rewind(file);
    }
    *fileSize = size > 0 ? static_cast<unsigned int>(size) : 0;
    *handle = file;
    return true;
}

bool Close(void*, void* handle, void*)
{
    if (handle != nullptr)
        std::fclose(static_cast<std::FILE*>(handle));
    return true;
}

bool Read(void*, void* handle, void* buffer, unsigned int bytes, unsigned int* bytesRead, void*)
{
    *bytesRead = handle != nullptr
                     ? static_cast<unsigned int>(std::fread(buffer, 1, bytes, static_cast<std::FILE*>(handle)))
                     : 0;
    return true;
}

// The library reads every file front to back, as the game's own functions expect.
bool Seek(void*, void*, unsigned int, void*) { return true; }
}

DiscFiles::DiscFiles(const char* mediaPath) : m_resource(std::make_unique<VantoSound::FileSystemResource>(mediaPath, 0))
{
    m_resource->SetCallbacks(this, Open, Close, Read, Seek);
}
