/*
 * Prints a failed engine result as text and, if a line number came with it, the caller's place
 * before raising the assertion; with assertions off, errors are ignored silently.
 */
#include "libs/VantoSound/VantoSoundErrors.h"

#include "base/vantoAssert.h"
#include "host/audio/EngineTypes.h"
#include "libs/VantoSound/SoundPrint.h"

namespace VantoSound
{
void VantoSoundErrors::ErrorCheck(int result, const char* file, int line)
{
    if (!vantoAssertionsOn() || result == FMOD_OK)
        return;
    DebugPrint("VantoSound: ");
    DebugPrint("Error %s\n", FMOD_ErrorString(static_cast<FMOD_RESULT>(result)));
    if (line != 0)
    {
        DebugPrint("VantoSound: ");
        DebugPrint("Error in file %s, line %d\n", file, line);
        vantoAssertFailed("false", file, line);
    }
}
}
