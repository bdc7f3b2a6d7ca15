#include "main/app/StartupStandIns.h"

#include "host/disc/Dvd.h"
#include "libs/vantoPad/PadManager.h"
#include "main/gfx/textures/TextureManager.h"
#include "main/io/DiskErrorStandIn.h"
#include "main/io/FileHelpers.h"
#include "main/io/LoadingScreen.h"

namespace standin
{
void IO_Init() { ::IO_Init(); }
void CreateTextureManager() { TRIL_SetTextureManager(new TextureManager()); }
// The font manager's part comes with the fonts.
void InitFontManagerAndTexturePool() { TRIL_TextureManager()->Init(0x1400000); }
void LoadDiskBusyIcon() { SetDiskBusyIcon(LoadTexture("frontend/common/textures/wiiDiskBusyIcon.tex")); }
void FrontendPreInit() {}
void ResetEjectCheckFlag() {}
void InitFonts() {}
void InitLoadingScreen() { LoadingScreen::GetInstance()->Init(); }
void InstallVideoStateHooks() {}
void CreateFxManager() {}
void InitSound() {}
void InitVideoSystem() {}
void CreateRecorder() {}
// The front end's boot loading turns the controllers on for good.
void FrontendInit() { vantoPad::PadManager::m_padUpdateEnable = true; }
void CreateAwardMessageSystem() {}
void LoadFrontendSoundEvents() {}
bool FrontendCursorPos(float&, float&) { return false; }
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
void CheckDiskAsync(void (*callback)(int result, void* block), void* block) { DVDCheckDiskAsync(block, callback); }
void BlackOutHomeMenu() {}
void BlankPicture() {}
}
