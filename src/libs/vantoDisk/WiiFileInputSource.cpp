/*
 * Reads disc files through the asynchronous DVD calls but makes each Read wait until its command
 * is done. Open takes the input mutex and a successful one keeps it, so it must be matched by one
 * Close; an Open that fails has already given the lock back. The lock protects m_info, m_pos and
 * the host file handle, which the other methods use without locking. m_pos is the real read
 * position, as it is passed to the drive with every read.
 */
#include "libs/vantoDisk/WiiFileInputSource.h"

#include "base/Edition.h"
#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "host/disc/HostFiles.h"
#include "libs/vantoThreads/vtimer.h"

#include <cstring>

namespace vantoDisk
{
namespace
{
const uint32_t kAlign = 32;
// The largest 32-bit value, so Remaining finds the position at or past any size and gives 0 for a
// closed file.
const uint32_t kClosed = 0xFFFFFFFF;
const int32_t kReadPriority = 2;

// Only the debug program writes host files; the release programs pretend to.
bool HostFilesAllowed() { return CurrentEdition().debugChecks; }
}

WiiFileInputSource::WiiFileInputSource()
    : m_inputMutex(new vthread_mutex()), m_pos(kClosed), m_size(0), m_writable(false), m_fileHandle(nullptr)
{
    memset(&m_info, 0, sizeof(m_info));
    vthread_mutex_attr attr;
    vthread_mutexattr_init(&attr);
    vthread_mutex_init(m_inputMutex, &attr);
    DVDInit();
}

WiiFileInputSource::~WiiFileInputSource()
{
    vthread_mutex_destroy(m_inputMutex);
    delete m_inputMutex;
}

bool WiiFileInputSource::Exists(const std::string& path) { return DVDConvertPathToEntrynum(path.c_str()) >= 0; }

bool WiiFileInputSource::Open(const std::string& path, bool writable)
{
    vthread_mutex_lock(m_inputMutex);
    std::string fixed = FilenameFixup(path);
    memset(&m_info, 0, sizeof(m_info));

    if (writable)
    {
        if (!HostFilesAllowed())
        {
            // The pretended create reports success with an empty file and keeps the lock.
            // m_writable stays false, so the matching Close takes the disc branch with the cleared
            // m_info and unlocks there.
            m_size = 0;
            m_pos = 0;
            return true;
        }
        VANTO_ASSERT_MSG(!m_writable, "m_writable == 0");
        std::string hostPath;
        FILE* stream = host::HostFilePath(path, &hostPath) ? fopen(hostPath.c_str(), "wb+") : nullptr;
        if (!stream)
        {
            vantoPrintf("Host file '%s' could not be created\n", path.c_str());
            // The caller does not close a file that failed to open, so the lock has to go here.
            vthread_mutex_unlock(m_inputMutex);
            return false;
        }
        m_writable = true;
        m_fileHandle = stream;
        m_pos = 0;
        return true;
    }

    if (!Exists(path))
    {
        Close();
        return false;
    }
    bool opened = DVDOpen(fixed.c_str(), &m_info);
    // Reported for a failed open too, and before Close, so the error callback runs while the lock
    // is still held.
    ErrorHandling(DVDGetDriveStatus());
    if (!opened)
    {
        Close();
        return false;
    }
    m_size = m_info.length;
    m_pos = 0;
    return true;
}

void WiiFileInputSource::Close()
{
    if (m_writable)
    {
        VANTO_ASSERT_MSG(m_fileHandle != nullptr, "m_fileHandle != 0");
        if (m_fileHandle)
            fclose(m_fileHandle);
        m_fileHandle = nullptr;
        m_writable = false;
        vthread_mutex_unlock(m_inputMutex);
        return;
    }
    DVDClose(&m_info);
    memset(&m_info, 0, sizeof(m_info));
    // Marked closed before the lock goes: once it is released, the next thread's open owns the position.
    m_pos = kClosed;
    vthread_mutex_unlock(m_inputMutex);
}

// Runs when the transfer ends and passes the byte count, or a negative error, to the waiting Read
// through userData.
void WiiFileInputSource::ReadCB(int32_t result, DVDFileInfo* info)
{
    int32_t* out = static_cast<int32_t*>(info->cb.userData);
    VANTO_ASSERT_MSG(out != nullptr, "result");
    if (out)
        *out = result;
}

unsigned WiiFileInputSource::Read(void* dest, unsigned bytes)
{
    const uint32_t limit = Remaining();
    int32_t result = 0;
    // result lives on this stack frame, so Read must not return while the command can still write
    // to it. The pointer is cleared again after the loop.
    m_info.cb.userData = &result;
    // The host transfers only what was asked for: no rounding up that could run past the caller's buffer.
    DVDReadAsyncPrio(&m_info, dest, static_cast<int32_t>(bytes), static_cast<int32_t>(m_pos), ReadCB, kReadPriority);

    bool busyShown = false;
    bool errorSeen = false;
    const uint32_t start = GetCurrentTimeMicro();
    for (;;)
    {
        int32_t status = DVDGetCommandBlockStatus(&m_info.cb);
        bool ok = status == 0 || status == 1;
        ErrorHandling(status);
        if (ok)
        {
            uint32_t seconds = (GetCurrentTimeMicro() - start) / 1000000u;
            if (status == 0)
                break;
            // A healthy but unfinished read shows busy after one second, or at once if the
            // previous pass saw an error.
            if (errorSeen || seconds >= 1)
            {
                if (m_BusyCallback)
                    m_BusyCallback(0.0f, !busyShown, false);
                busyShown = true;
            }
        }
        // Follows the latest status until busy is shown, then stays frozen. An error that clears
        // within the first second therefore keeps the busy callback running until the read ends.
        if (!busyShown)
            errorSeen = !ok;
    }
    if (busyShown && m_BusyCallback)
        m_BusyCallback(0.0f, false, true);

    m_info.cb.userData = nullptr;
    // A negative result counts as nothing read. With size 100 and position 96, a result of 32 is
    // cut to 4, so m_pos stops at the end of the file.
    uint32_t delivered = result < 0 ? 0u : static_cast<uint32_t>(result);
    if (delivered > limit)
        delivered = limit;
    m_pos += delivered;
    return delivered;
}

eIOError WiiFileInputSource::ErrorHandling(int32_t status)
{
    eIOError err = WiiToVantoDiskErrorConv(status);
    // Called for healthy statuses as well, with kIOError_None, so the receiver can tell when an
    // error has passed.
    if (m_ErrorCallback)
        m_ErrorCallback(err);
    return err;
}

unsigned WiiFileInputSource::Write(const void* src, unsigned bytes)
{
    if (!HostFilesAllowed())
        return 0;
    VANTO_ASSERT_MSG(m_writable, "m_writable");
    VANTO_ASSERT_MSG(m_fileHandle != nullptr, "m_fileHandle != 0");
    if (!m_writable || !m_fileHandle)
        return 0;
    return static_cast<unsigned>(fwrite(src, 1, bytes, m_fileHandle));
}

void WiiFileInputSource::Delete(const std::string& path)
{
    if (!HostFilesAllowed())
        return;
    std::string hostPath;
    bool removed = host::HostFilePath(path, &hostPath) && remove(hostPath.c_str()) == 0;
    VANTO_ASSERT_MSG(removed, "host file could not be removed");
}

unsigned WiiFileInputSource::Remaining() const { return Pos() < m_size ? m_size - Pos() : 0; }

unsigned WiiFileInputSource::Pos() const { return m_pos; }

void WiiFileInputSource::Seek(int offset)
{
    // A negative offset works through unsigned wrap-around: 4096 with -2048 gives 2048. The result
    // must be a multiple of 32, which AlignedBufferInputSource meets when its capacity is one.
    uint32_t newpos = Pos() + static_cast<uint32_t>(offset);
    VANTO_ASSERT_MSG(newpos % kAlign == 0, "newpos % ALIGN == 0");
    DVDSeekPrio(&m_info, static_cast<int32_t>(newpos), kReadPriority);
    m_pos = newpos;
}

vthread_mutex* WiiFileInputSource::GetMutex()
{
    VANTO_ASSERT_MSG(m_inputMutex != nullptr, "m_inputMutex != NULL");
    return m_inputMutex;
}
}
