/*
 * Both functions have empty bodies, so calling them changes nothing.
 */
#include "main/app/StartupStandIns.h"

namespace standin
{
void BlackOutHomeMenu() {}
void BlankPicture() {}
}
