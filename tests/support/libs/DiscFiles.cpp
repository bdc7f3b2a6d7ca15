/*
 * Connects the sound library's file callbacks to plain C files below the disc root. Open allocates
 * a small handle object, Read takes bytes from it and Close frees it, so each opened handle needs
 * its Close. All of the callbacks report success, even for a missing file, which shows up only as
 * size 0 and empty reads.
 */
#include "support/libs/DiscFiles.h"

#include "host/settings/Settings.h"

#include <cstdio>
#include <string>

namespace
{
// A missing file still has a handle: its reads give nothing.
struct OpenFile
{
    // Null when the file could not be opened; Read and Close check for this.
    std::FILE* file = nullptr;
};

bool Open(void*, const char* name, unsigned int* fileSize, void** handle, void**)
{
    auto* open = new OpenFile{std::fopen((host::Settings().discRoot + "/" + name).c_str(), "rb")};
    long size = 0;
    // The size is the position at the end of the file; the rewind then lets the first read start
    // at byte 0.
    if (open->file != nullptr && std::fseek(open->file, 0, SEEK_END) == 0)
    {
        size = std::ftell(open->file);
        std::rewind(open->file);
    }
    *fileSize = size > 0 ? static_cast<unsigned int>(size) : 0;
    *handle = open;
    return true;
}

bool Close(void*, void* handle, void*)
{
    auto* open = static_cast<OpenFile*>(handle);
    if (open->file != nullptr)
        std::fclose(open->file);
    delete open;
    return true;
}

bool Read(void*, void* handle, void* buffer, unsigned int bytes, unsigned int* bytesRead, void*)
{
    std::FILE* file = static_cast<OpenFile*>(handle)->file;
    *bytesRead = file != nullptr ? static_cast<unsigned int>(std::fread(buffer, 1, bytes, file)) : 0;
    return true;
}

// The library reads every file front to back, as the game's own functions expect.
bool Seek(void*, void*, unsigned int, void*) { return true; }
}

DiscFiles::DiscFiles(const char* mediaPath) : m_resource(std::make_unique<VantoSound::FileSystemResource>(mediaPath, 0))
{
    m_resource->SetCallbacks(this, Open, Close, Read, Seek);
}
