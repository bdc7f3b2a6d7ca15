#include "main/app/StartupStandIns.h"

#include "libs/vantoPad/PadManager.h"
#include "main/TrilFX/TrilFXManager.h"

namespace standin
{
void FrontendPreInit() {}
void ResetEjectCheckFlag() {}
// The front end's boot loading turns the controllers on for good and loads the effects with its skin.
void FrontendInit()
{
    vantoPad::PadManager::m_padUpdateEnable = true;
    TRIL_TrilFXManager()->Load();
}
void LoadFrontendSoundEvents() {}
bool FrontendCursorPos(float&, float&) { return false; }
void FrontendUpdate() {}
void DiscStatusCheckUpdate() {}
// The front end draws its screens between the effects' two passes.
void FrontendRender()
{
    TRIL_TrilFXManager()->PreRender();
    TRIL_TrilFXManager()->PostRender();
}
bool HomeMenuShowing() { return false; }
bool Render30FPSRequested() { return false; }
void LowerBootThreadPriority() {}
void BlackOutHomeMenu() {}
void BlankPicture() {}
}
