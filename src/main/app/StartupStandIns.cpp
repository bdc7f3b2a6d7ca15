#include "main/app/StartupStandIns.h"

namespace standin
{
void CreateFxManager() {}
void LoadFrontendSoundEvents() {}
void UpdateFx(float) {}
void LowerBootThreadPriority() {}
void BlackOutHomeMenu() {}
void BlankPicture() {}
}
