#pragma once

namespace Frontend
{
class Screen;
}

// What the pad-removed screen asks of the screens it interrupts, until their own classes exist: the in-song game
// screen, the song summary, the academy lesson screen and the full-screen video screen.
namespace festandin
{
// The game screen leaves the song for the title screen: quit flag, short early exit, its pause menu put away.
void QuitGameScreenForMissingMic(Frontend::Screen& game);
// The song summary goes back to the screen before it.
void LeaveSongSummary(Frontend::Screen& summary);
// The academy lesson screen hears that its microphone is gone.
void SignalLessonMicMissing(Frontend::Screen& lesson);
// A full-screen video playing without the game paused keeps the controller check as it is.
bool IsUnpausedVideoScreen(const Frontend::Screen& screen);
}
