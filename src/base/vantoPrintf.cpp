/*
 * Sends both print functions through PrintV, which drops the text unless the edition has debug
 * checks or the release log was switched on. Both switches are atomics, so they can be read
 * without the mutex.
 */
#include "base/vantoPrintf.h"

#include "base/Edition.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>

// A plain mutex: the print sits below the engine's thread library.
std::mutex g_printfMutex;
std::atomic<bool> g_printfInit{false};
std::atomic<bool> g_releaseLog{false};

namespace
{
void PrintV(const char* format, va_list args)
{
    if (!LogPrinted())
        return;
    // Deferred, so the lock is taken only once InitPrintfThreadSafe has run, and is then held
    // until after the flush.
    std::unique_lock<std::mutex> lock(g_printfMutex, std::defer_lock);
    if (g_printfInit)
        lock.lock();
    std::vfprintf(stdout, format, args);
    std::fflush(stdout);
}
}

void vantoPrintf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    PrintV(format, args);
    va_end(args);
}

void OSReport(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    PrintV(format, args);
    va_end(args);
}

void InitPrintfThreadSafe() { g_printfInit = true; }

void PrintLogInReleasePrograms(bool on) { g_releaseLog = on; }
bool LogPrinted() { return CurrentEdition().debugChecks || g_releaseLog; }
