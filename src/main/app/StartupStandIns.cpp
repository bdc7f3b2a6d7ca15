#include "main/app/StartupStandIns.h"

namespace standin
{
void ResetEjectCheckFlag() {}
void CreateFxManager() {}
void UpdateFx(float) {}
void DiscStatusCheckUpdate() {}
void LowerBootThreadPriority() {}
void BlackOutHomeMenu() {}
void BlankPicture() {}
}
