#include "main/app/StartupStandIns.h"

namespace standin
{
void InitGL() {}
void DrawBlackFrame() {}
void IO_Init() {}
void CreateTextureManager() {}
void InitFontManagerAndTexturePool() {}
void InitPads() {}
void InitAutoPad() {}
void LoadDiskBusyIcon() {}
void FrontendPreInit() {}
void ResetEjectCheckFlag() {}
void DrawWiiSafetyScreenFadeIn() {}
void InitFonts() {}
void InitLoadingScreen() {}
void InstallVideoStateHooks() {}
void CreateFxManager() {}
void InitSound() {}
void InitVideoSystem() {}
void InitMicFactory() {}
void CreateRecorder() {}
void FrontendInit() {}
void InitFPS() {}
void InitProfiler(unsigned) {}
void CreateAwardMessageSystem() {}
void LoadFrontendSoundEvents() {}
void UpdateSave(float) {}
void UpdatePads() {}
void UpdateMicrophones(float) {}
void UpdateMicMonitor(float) {}
void UpdateVideoSystem() {}
void FrontendUpdate() {}
void UpdateSound() {}
void UpdateFx(float) {}
void UpdateAwardMessages(float) {}
void DiscStatusCheckUpdate() {}
void SetUpFrameView() {}
void DrawVideoOntoTexture() {}
void FrontendRender() {}
void DrawDebugOverlays() {}
bool HomeMenuShowing() { return false; }
bool Render30FPSRequested() { return false; }
void SilenceAudio() {}
void LowerBootThreadPriority() {}
void DestroySound() {}
// The disc is always in the drive until the disc service lands.
void CheckDiskAsync(void (*callback)(int result, void* block), void* block) { callback(1, block); }
void StopAllRumble() {}
void BlackOutHomeMenu() {}
bool SaveIsExecuting() { return false; }
void BlankPicture() {}
}
