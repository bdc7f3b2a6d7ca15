#include "main/frontend/messagebox/PadRemovedStandIns.h"

#include "main/frontend/Screen.h"

namespace festandin
{
void QuitGameScreenForMissingMic(Frontend::Screen& game) { game.m_transitionOffTime = 0.01f; }
void LeaveSongSummary(Frontend::Screen&) {}
void SignalLessonMicMissing(Frontend::Screen&) {}
bool IsUnpausedVideoScreen(const Frontend::Screen&) { return false; }
}
