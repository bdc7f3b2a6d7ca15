/*
 * Counts mute and unmute calls in one function-local static that starts at zero.
 */
#include "main/io/DiskErrorFrontendStandIn.h"

namespace diskerrorstandin
{
BGSoundLoopCalls& Calls()
{
    static BGSoundLoopCalls s_calls;
    return s_calls;
}

void MuteBGSoundLoop() { ++Calls().mutes; }
void UnMuteBGSoundLoop() { ++Calls().unmutes; }
}
