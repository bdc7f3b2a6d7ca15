#include "main/app/StartupStandIns.h"

namespace standin
{
void LowerBootThreadPriority() {}
void BlackOutHomeMenu() {}
void BlankPicture() {}
}
