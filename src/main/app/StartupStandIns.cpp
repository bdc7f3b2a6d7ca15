#include "main/app/StartupStandIns.h"

#include "libs/vantoPad/PadManager.h"

namespace standin
{
void FrontendPreInit() {}
void ResetEjectCheckFlag() {}
void CreateFxManager() {}
// The front end's boot loading turns the controllers on for good.
void FrontendInit() { vantoPad::PadManager::m_padUpdateEnable = true; }
void LoadFrontendSoundEvents() {}
bool FrontendCursorPos(float&, float&) { return false; }
void FrontendUpdate() {}
void UpdateFx(float) {}
void DiscStatusCheckUpdate() {}
void FrontendRender() {}
bool HomeMenuShowing() { return false; }
bool Render30FPSRequested() { return false; }
void LowerBootThreadPriority() {}
void BlackOutHomeMenu() {}
void BlankPicture() {}
}
