#include "main/app/StartupStandIns.h"


namespace standin
{
void DrawBlackFrame() {}
void InitPads() {}
void InitAutoPad() {}
void FrontendPreInit() {}
void ResetEjectCheckFlag() {}
void DrawWiiSafetyScreenFadeIn() {}
void CreateFxManager() {}
void InitSound() {}
void CreateRecorder() {}
void FrontendInit() {}
void InitFPS() {}
void InitProfiler(unsigned) {}
void CreateAwardMessageSystem() {}
void LoadFrontendSoundEvents() {}
void UpdatePads() {}
void UpdateMicMonitor(float) {}
void FrontendUpdate() {}
void UpdateSound() {}
void UpdateFx(float) {}
void UpdateAwardMessages(float) {}
void DiscStatusCheckUpdate() {}
void FrontendRender() {}
void DrawDebugOverlays() {}
bool HomeMenuShowing() { return false; }
bool Render30FPSRequested() { return false; }
void LowerBootThreadPriority() {}
void DestroySound() {}
void StopAllRumble() {}
void BlackOutHomeMenu() {}
void BlankPicture() {}
}
