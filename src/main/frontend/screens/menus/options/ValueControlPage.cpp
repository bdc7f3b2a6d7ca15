/*
 * Builds and drives the pages that change one value with two arrows. AddPageButtons appends a
 * button per table row; AddValueControlItems uses it for the shared items, then wires arrows and
 * neighbours by their enum numbers. Those numbers are taken as menu positions, so the menu must
 * still be empty when it is called. ShowArrowLimits later switches the arrows at the ends of the
 * range.
 */
#include "main/frontend/screens/menus/options/ValueControlPage.h"

#include "main/frontend/components/MenuItem.h"
#include "main/frontend/components/TrilloGenericMenu.h"
#include "main/frontend/screens/TrilloGenericMenuScreen.h"

namespace Frontend
{
namespace
{
// On entry the menu's state and the button's look are set apart, because the menu may already hold
// the arrow as disabled while the new world has yet to show it.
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

void AddPageButtons(TrilloGenericMenu& menu, const PageButton* buttons, int count)
{
    for (int i = 0; i < count; ++i)
    {
        menu.AddItem(new glSceneButtonMenuItem());
        menu.SetButtonName(menu.GetNumItems() - 1, buttons[i].node);
        if (buttons[i].layer != nullptr)
            menu.SetInfoLayerName(menu.GetNumItems() - 1, buttons[i].layer);
    }
}

void AddValueControlItems(TrilloGenericMenu& menu, const char* controlNode)
{
    const PageButton buttons[kNumValueControlItems] = {{"Left_Arrow", "Left_Arrow"},
                                                       {"Right_Arrow", "Right_Arrow"},
                                                       {controlNode, nullptr},
                                                       {"Confirm", "Confirm_Button"},
                                                       {"Back", "Cancel_Button"}};
    AddPageButtons(menu, buttons, kNumValueControlItems);
    menu.GetMenuItem(kValueLeftArrow)->SetArrowButton(kValueControl);
    menu.GetMenuItem(kValueRightArrow)->SetArrowButton(kValueControl);
    // The four targets are up, right, down and left; -1 names none.
    menu.SetButtonNavigation(kValueBack, kValueControl, kValueConfirm, -1, -1);
    menu.SetButtonNavigation(kValueConfirm, kValueControl, -1, -1, kValueBack);
    menu.SetButtonNavigation(kValueControl, -1, -1, kValueConfirm, -1);
}

void ShowArrowLimits(TrilloGenericMenuScreen& screen, int leftArrow, int rightArrow, bool atFirst, bool atLast,
                     bool entering)
{
    ShowArrow(screen, leftArrow, atFirst, entering);
    ShowArrow(screen, rightArrow, atLast, entering);
}
}
