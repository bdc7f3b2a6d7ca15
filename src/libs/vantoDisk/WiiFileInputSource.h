#pragma once

#include "host/disc/Dvd.h"
#include "libs/vantoDisk/InputSource.h"
#include "libs/vantoThreads/vthread.h"

#include <cstdint>
#include <cstdio>

namespace vantoDisk
{
// The disc itself. One file is open at a time: the input mutex is held from Open to Close, so other threads that
// want a file wait. Slow reads and drive errors go to the busy and error callbacks on the reading thread.
// The debug program can also create host files (a test hand-shake), always in TRILLO_HOST_DIR.
class WiiFileInputSource : public InputSource
{
public:
    WiiFileInputSource();
    ~WiiFileInputSource() override;
    WiiFileInputSource(const WiiFileInputSource&) = delete;
    WiiFileInputSource& operator=(const WiiFileInputSource&) = delete;

    bool Exists(const std::string& path) override;
    bool Open(const std::string& path, bool writable) override;
    void Close() override;
    unsigned Read(void* dest, unsigned bytes) override;
    unsigned Write(const void* src, unsigned bytes) override;
    void Delete(const std::string& path) override;
    unsigned Remaining() const override;
    unsigned Pos() const override;
    void Seek(int offset) override;

    vthread_mutex* GetMutex();

private:
    eIOError ErrorHandling(int32_t status);
    static void ReadCB(int32_t result, DVDFileInfo* info);

    vthread_mutex* m_inputMutex;
    DVDFileInfo m_info;
    uint32_t m_pos;
    uint32_t m_size;
    bool m_writable;
    FILE* m_fileHandle;
};
}
