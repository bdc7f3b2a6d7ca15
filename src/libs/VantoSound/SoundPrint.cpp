/*
 * Formats sound library messages to standard output, with the current edition checked on each
 * call.
 */
#include "libs/VantoSound/SoundPrint.h"

#include "base/Edition.h"

#include <cstdarg>
#include <cstdio>

namespace VantoSound
{
namespace
{
void PrintV(bool wanted, const char* format, va_list args)
{
    if (!wanted)
        return;
    std::vfprintf(stdout, format, args);
    // Flushed at once, so a line is not left in the buffer if the program ends abruptly.
    std::fflush(stdout);
}
}

void DebugPrint(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    PrintV(CurrentEdition().debugChecks, format, args);
    va_end(args);
}

void ReleasePrint(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    PrintV(CurrentEdition().debugChecks || CurrentEdition().tvFamily == TvFamily::kPal, format, args);
    va_end(args);
}
}
