/*
 * Prints formatted text to standard output, but only when the current edition has debug checks on.
 * Both printing functions share PrintV, which takes the mutex once InitPrintfThreadSafe has set it
 * up.
 */
#include "libs/Platform/vantoPrintf.h"

#include "editions/Edition.h"
#include "libs/vantoThreads/vthread.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

vthread_mutex g_printfMutex;
vthread_mutex_attr g_printfMutexAttr;
bool g_printfInit = false;

namespace
{
void PrintV(const char* format, va_list args)
{
    if (!CurrentEdition().debugChecks)
        return;
    // Before the mutex is initialised, text is printed without locking.
    if (g_printfInit)
        vthread_mutex_lock(&g_printfMutex);
    std::vfprintf(stdout, format, args);
    std::fflush(stdout);
    if (g_printfInit)
        vthread_mutex_unlock(&g_printfMutex);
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

void InitPrintfThreadSafe()
{
    std::strcpy(g_printfMutexAttr.name, "printf_mutex");
    vthread_mutexattr_init(&g_printfMutexAttr);
    vthread_mutex_init(&g_printfMutex, &g_printfMutexAttr);
    // Set last, because PrintV uses the mutex as soon as this is true.
    g_printfInit = true;
}
