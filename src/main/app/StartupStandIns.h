#pragma once

// Stand-ins for the subsystems start-up, the frame loop and the reset path call before those subsystems exist.
// Each does nothing (or answers "nothing going on"); each is replaced by the real call when its subsystem lands.
namespace standin
{
// start-up
void DrawBlackFrame();
void InitPads();
void InitAutoPad();
void FrontendPreInit();
void ResetEjectCheckFlag();
void DrawWiiSafetyScreenFadeIn();
void CreateFxManager();
void InitSound();
void CreateRecorder();
void FrontendInit();
void InitFPS();
void InitProfiler(unsigned minFPS);
void CreateAwardMessageSystem();
void LoadFrontendSoundEvents();

// frame loop
void UpdatePads();
void UpdateMicMonitor(float dt);
void FrontendUpdate();
void UpdateSound();
void UpdateFx(float dt);
void UpdateAwardMessages(float dt);
void DiscStatusCheckUpdate();
void FrontendRender();
void DrawDebugOverlays();
bool HomeMenuShowing();
bool Render30FPSRequested();

void LowerBootThreadPriority();
void DestroySound();
void StopAllRumble();
void BlackOutHomeMenu();
void BlankPicture();
}
