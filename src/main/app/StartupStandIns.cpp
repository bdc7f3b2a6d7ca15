#include "main/app/StartupStandIns.h"

#include "libs/vantoPad/PadManager.h"

namespace standin
{
void IO_Init() {}
void CreateTextureManager() {}
void InitFontManagerAndTexturePool() {}
void LoadDiskBusyIcon() {}
void FrontendPreInit() {}
void ResetEjectCheckFlag() {}
void InitFonts() {}
void InitLoadingScreen() {}
void InstallVideoStateHooks() {}
void CreateFxManager() {}
void InitSound() {}
void InitVideoSystem() {}
void InitMicFactory() {}
void CreateRecorder() {}
// The front end's boot loading turns the controllers on for good.
void FrontendInit() { vantoPad::PadManager::m_padUpdateEnable = true; }
void CreateAwardMessageSystem() {}
void LoadFrontendSoundEvents() {}
uint32_t LoadTexture(const std::string&) { return 0; }
bool FrontendCursorPos(float&, float&) { return false; }
void FrontendEnablePadRemovedScreen(bool) {}
void UpdateSave(float) {}
void UpdateMicrophones(float) {}
void UpdateMicMonitor(float) {}
void UpdateVideoSystem() {}
void FrontendUpdate() {}
void UpdateSound() {}
void UpdateFx(float) {}
void UpdateAwardMessages(float) {}
void DiscStatusCheckUpdate() {}
void DrawVideoOntoTexture() {}
void FrontendRender() {}
bool HomeMenuShowing() { return false; }
bool Render30FPSRequested() { return false; }
void SilenceAudio() {}
void LowerBootThreadPriority() {}
void DestroySound() {}
// The disc is always in the drive until the disc service lands.
void CheckDiskAsync(void (*callback)(int result, void* block), void* block) { callback(1, block); }
void BlackOutHomeMenu() {}
bool SaveIsExecuting() { return false; }
void BlankPicture() {}
}
