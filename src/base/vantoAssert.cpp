/*
 * Prints a failed assertion or a panic message to stderr and aborts; the edition's debugChecks
 * flag decides whether assertions are tested.
 */
#include "base/vantoAssert.h"

#include "base/Edition.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

bool vantoAssertionsOn() { return CurrentEdition().debugChecks; }

void vantoAssertFailed(const char* text, const char* file, int line)
{
    std::fprintf(stderr, "Assertion failed: %s (%s:%d)\n", text, file, line);
    // abort need not flush open streams, so the message goes out first.
    std::fflush(stderr);
    std::abort();
}

void vantoPanic(const char* format, ...)
{
    std::fputs("PANIC: ", stderr);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
    std::fflush(stderr);
    std::abort();
}
