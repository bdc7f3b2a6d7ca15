#pragma once

// Stand-ins for the subsystems start-up, the frame loop and the reset path call before those subsystems exist.
// Each does nothing (or answers "nothing going on"); each is replaced by the real call when its subsystem lands.

namespace standin
{
// start-up
void FrontendPreInit();
void CreateFxManager();
void FrontendInit();
void LoadFrontendSoundEvents();

// start-up pictures and overlays
// The front end's pointer cursor position; false while there is none.
bool FrontendCursorPos(float& x, float& y);

// frame loop
void FrontendUpdate();
void UpdateFx(float dt);
void FrontendRender();
bool HomeMenuShowing();
bool Render30FPSRequested();

void LowerBootThreadPriority();
void BlackOutHomeMenu();
void BlankPicture();
}
