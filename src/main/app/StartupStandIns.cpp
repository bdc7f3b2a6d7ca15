#include "main/app/StartupStandIns.h"

#include "libs/vantoPad/PadManager.h"
#include "main/io/DiscPresenceCheck.h"

namespace standin
{
// The front end's pre-initialisation makes the presence check's mutex.
void FrontendPreInit() { InitArbitraryDiscCheckMutex(); }
void CreateFxManager() {}
// The front end's boot loading turns the controllers on for good.
void FrontendInit() { vantoPad::PadManager::m_padUpdateEnable = true; }
void LoadFrontendSoundEvents() {}
bool FrontendCursorPos(float&, float&) { return false; }
void FrontendUpdate() {}
void UpdateFx(float) {}
void FrontendRender() {}
bool HomeMenuShowing() { return false; }
bool Render30FPSRequested() { return false; }
void LowerBootThreadPriority() {}
void BlackOutHomeMenu() {}
void BlankPicture() {}
}
