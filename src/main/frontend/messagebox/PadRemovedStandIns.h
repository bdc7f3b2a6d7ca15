#pragma once

namespace Frontend
{
class Screen;
}

// What the pad-removed screen asks of the screens it interrupts, until their own classes exist: the academy lesson
// screen and the full-screen video screen.
namespace festandin
{
// The academy lesson screen hears that its microphone is gone.
void SignalLessonMicMissing(Frontend::Screen& lesson);
// A full-screen video playing without the game paused keeps the controller check as it is.
bool IsUnpausedVideoScreen(const Frontend::Screen& screen);
}
