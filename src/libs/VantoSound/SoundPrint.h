#pragma once

// The sound library prints to standard output, apart from the game's log. Most of its lines belong to the debug
// program; a few the PAL release programs print too; the NTSC release program prints none.
namespace VantoSound
{
void DebugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ReleasePrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
}
