#pragma once

// Stand-ins for the subsystems start-up, the frame loop and the reset path call before those subsystems exist.
// Each does nothing (or answers "nothing going on"); each is replaced by the real call when its subsystem lands.
namespace standin
{
// start-up
void DrawBlackFrame();
void IO_Init();
void CreateTextureManager();
void InitFontManagerAndTexturePool();
void InitPads();
void InitAutoPad();
void LoadDiskBusyIcon();
void FrontendPreInit();
void ResetEjectCheckFlag();
void DrawWiiSafetyScreenFadeIn();
void InitFonts();
void InitLoadingScreen();
void InstallVideoStateHooks();
void CreateFxManager();
void InitSound();
void InitVideoSystem();
void CreateRecorder();
void FrontendInit();
void InitFPS();
void InitProfiler(unsigned minFPS);
void CreateAwardMessageSystem();
void LoadFrontendSoundEvents();

// frame loop
void UpdatePads();
void UpdateMicMonitor(float dt);
void UpdateVideoSystem();
void FrontendUpdate();
void UpdateSound();
void UpdateFx(float dt);
void UpdateAwardMessages(float dt);
void DiscStatusCheckUpdate();
void DrawVideoOntoTexture();
void FrontendRender();
void DrawDebugOverlays();
bool HomeMenuShowing();
bool Render30FPSRequested();

// reset path
void SilenceAudio();
void LowerBootThreadPriority();
void DestroySound();
void CheckDiskAsync(void (*callback)(int result, void* block), void* block);
void StopAllRumble();
void BlackOutHomeMenu();
void BlankPicture();
}
