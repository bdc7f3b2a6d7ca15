/*
 * Does nothing on the lesson signal and answers false for every screen.
 */
#include "main/frontend/messagebox/PadRemovedStandIns.h"

#include "main/frontend/Screen.h"

namespace festandin
{
void SignalLessonMicMissing(Frontend::Screen&) {}
bool IsUnpausedVideoScreen(const Frontend::Screen&) { return false; }
}
