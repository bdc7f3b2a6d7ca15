#pragma once

// Stand-ins for the subsystems start-up, the frame loop and the reset path call before those subsystems exist.
// Each does nothing (or answers "nothing going on"); each is replaced by the real call when its subsystem lands.

namespace standin
{
// the reset path
void BlackOutHomeMenu();
void BlankPicture();
}
