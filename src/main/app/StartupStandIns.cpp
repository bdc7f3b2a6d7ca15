#include "main/app/StartupStandIns.h"

namespace standin
{
void CreateFxManager() {}
void UpdateFx(float) {}
void LowerBootThreadPriority() {}
void BlackOutHomeMenu() {}
void BlankPicture() {}
}
