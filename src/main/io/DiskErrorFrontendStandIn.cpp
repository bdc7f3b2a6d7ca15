#include "main/io/DiskErrorFrontendStandIn.h"

namespace diskerrorstandin
{
FrontendCalls& Calls()
{
    static FrontendCalls s_calls;
    return s_calls;
}

void ActivatePause() { ++Calls().activatePauses; }
void Pause() { ++Calls().pauses; }
void Resume() { ++Calls().resumes; }
void MuteBGSoundLoop() { ++Calls().bgLoopMutes; }
void UnMuteBGSoundLoop() { ++Calls().bgLoopUnmutes; }
bool InGame() { return Calls().inGame; }
void UpdateHomeMenu(bool) { ++Calls().homeMenuUpdates; }
}
