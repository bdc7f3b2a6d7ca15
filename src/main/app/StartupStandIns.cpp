#include "main/app/StartupStandIns.h"

#include "libs/vantoPad/PadManager.h"

namespace standin
{
void FrontendPreInit() {}
void ResetEjectCheckFlag() {}
void CreateFxManager() {}
void InitSound() {}
void CreateRecorder() {}
// The front end's boot loading turns the controllers on for good.
void FrontendInit() { vantoPad::PadManager::m_padUpdateEnable = true; }
void LoadFrontendSoundEvents() {}
bool FrontendCursorPos(float&, float&) { return false; }
void UpdateMicMonitor(float) {}
void FrontendUpdate() {}
void UpdateSound() {}
void UpdateFx(float) {}
void DiscStatusCheckUpdate() {}
void FrontendRender() {}
bool HomeMenuShowing() { return false; }
bool Render30FPSRequested() { return false; }
void LowerBootThreadPriority() {}
void DestroySound() {}
void BlackOutHomeMenu() {}
void BlankPicture() {}
}
