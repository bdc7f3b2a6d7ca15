#include "main/app/StartupStandIns.h"

#include "host/disc/Dvd.h"
#include "main/gfx/textures/TextureManager.h"
#include "main/io/DiskErrorStandIn.h"
#include "main/io/FileHelpers.h"
#include "main/io/LoadingScreen.h"

namespace standin
{
void DrawBlackFrame() {}
void IO_Init() { ::IO_Init(); }
void CreateTextureManager() { TRIL_SetTextureManager(new TextureManager()); }
// The font manager's part comes with the fonts.
void InitFontManagerAndTexturePool() { TRIL_TextureManager()->Init(0x1400000); }
void InitPads() {}
void InitAutoPad() {}
void LoadDiskBusyIcon() { SetDiskBusyIcon(LoadTexture("frontend/common/textures/wiiDiskBusyIcon.tex")); }
void FrontendPreInit() {}
void ResetEjectCheckFlag() {}
void DrawWiiSafetyScreenFadeIn() {}
void InitFonts() {}
void InitLoadingScreen() { LoadingScreen::GetInstance()->Init(); }
void InstallVideoStateHooks() {}
void CreateFxManager() {}
void InitSound() {}
void InitVideoSystem() {}
void CreateRecorder() {}
void FrontendInit() {}
void InitFPS() {}
void InitProfiler(unsigned) {}
void CreateAwardMessageSystem() {}
void LoadFrontendSoundEvents() {}
void UpdatePads() {}
void UpdateMicMonitor(float) {}
void UpdateVideoSystem() {}
void FrontendUpdate() {}
void UpdateSound() {}
void UpdateFx(float) {}
void UpdateAwardMessages(float) {}
void DiscStatusCheckUpdate() {}
void DrawVideoOntoTexture() {}
void FrontendRender() {}
void DrawDebugOverlays() {}
bool HomeMenuShowing() { return false; }
bool Render30FPSRequested() { return false; }
void SilenceAudio() {}
void LowerBootThreadPriority() {}
void DestroySound() {}
void CheckDiskAsync(void (*callback)(int result, void* block), void* block) { DVDCheckDiskAsync(block, callback); }
void StopAllRumble() {}
void BlackOutHomeMenu() {}
void BlankPicture() {}
}
