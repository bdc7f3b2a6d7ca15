/*
 * Sets each arrow separately, through the screen's item calls once the page is up, or through the
 * menu plus a button action while it is being entered.
 */
#include "main/frontend/screens/menus/options/ArrowLimits.h"

#include "main/frontend/screens/TrilloGenericMenuScreen.h"

namespace Frontend
{
namespace
{
void ShowArrow(TrilloGenericMenuScreen& screen, int arrow, bool off, bool entering)
{
    if (!entering)
    {
        if (off)
            screen.DisableItem(arrow);
        else
            screen.EnableItem(arrow);
        return;
    }
    // A disabled arrow is always applied again here, but an enabled one only if the menu still
    // holds it disabled.
    if (off)
    {
        screen.m_menu.DisableItem(arrow);
        screen.ButtonAction(TrilloGenericMenuScreen::kButtonDisable, arrow);
    }
    else if (screen.m_menu.IsButtonDisabled(arrow))
    {
        screen.m_menu.EnableItem(arrow);
        screen.ButtonAction(TrilloGenericMenuScreen::kButtonEnable, arrow);
    }
}
}

void ShowArrowLimits(TrilloGenericMenuScreen& screen, int leftArrow, int rightArrow, bool atFirst, bool atLast,
                     bool entering)
{
    ShowArrow(screen, leftArrow, atFirst, entering);
    ShowArrow(screen, rightArrow, atLast, entering);
}
}
