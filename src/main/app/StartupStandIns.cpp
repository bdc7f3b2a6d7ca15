#include "main/app/StartupStandIns.h"

namespace standin
{
void ResetEjectCheckFlag() {}
void DiscStatusCheckUpdate() {}
void LowerBootThreadPriority() {}
void BlackOutHomeMenu() {}
void BlankPicture() {}
}
