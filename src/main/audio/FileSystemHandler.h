#pragma once

namespace VantoSound
{
class FileSystemResource;
}

namespace Audio
{
// The game's file functions for the sound engine: every file it opens is read from the disc through the loader.
class FileSystemHandler
{
public:
    explicit FileSystemHandler(const char* mediaPath);
    ~FileSystemHandler();
    FileSystemHandler(const FileSystemHandler&) = delete;
    FileSystemHandler& operator=(const FileSystemHandler&) = delete;

    // Registers the four file functions on the resource.
    void Init();
    void DeInit();
    VantoSound::FileSystemResource* GetFileSystemResource() { return m_pFileSystemHandler; }

private:
    static bool DoFileOpen(void* me, const char* name, unsigned int* fileSize, void** handle, void** userData);
    static bool DoFileClose(void* me, void* handle, void* userData);
    static bool DoFileRead(void* me, void* handle, void* buffer, unsigned int bytes, unsigned int* bytesRead,
                           void* userData);
    static bool DoFileSeek(void* me, void* handle, unsigned int position, void* userData);

    // A missing file opens all the same: its loader stays closed and reads give nothing.
    bool FileOpen(const char* name, unsigned int* fileSize, void** handle, void* userData);
    bool FileClose(void* handle, void* userData);
    bool FileRead(void* handle, void* buffer, unsigned int bytes, unsigned int* bytesRead, void* userData);
    // Reads go on where the last one ended; the engine reads every file front to back.
    bool FileSeek(void* handle, unsigned int position, void* userData);

    VantoSound::FileSystemResource* m_pFileSystemHandler;
    bool m_initialised = false;
};
}
