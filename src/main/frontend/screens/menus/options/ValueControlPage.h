#pragma once

namespace Frontend
{
class TrilloGenericMenu;
class TrilloGenericMenuScreen;

// A page's buttons: the scene node each is drawn by, and its layer of the layout mesh (none: placed by its scene).
struct PageButton
{
    const char* node;
    const char* layer;
};
void AddPageButtons(TrilloGenericMenu& menu, const PageButton* buttons, int count);

// The pages that change one value: a control between a left and a right arrow, Confirm and Back below it. Back
// leads up to the control and right to Confirm, Confirm up to the control and left to Back, the control down to
// Confirm.
enum ValueControlItem
{
    kValueLeftArrow,
    kValueRightArrow,
    kValueControl,
    kValueConfirm,
    kValueBack,
    kNumValueControlItems
};
void AddValueControlItems(TrilloGenericMenu& menu, const char* controlNode);

// The left arrow is off at the first value, the right one at the last. On entry the page's world is new, so each
// arrow's look is set whatever the menu remembered; later only a change is shown.
void ShowArrowLimits(TrilloGenericMenuScreen& screen, int leftArrow, int rightArrow, bool atFirst, bool atLast,
                     bool entering);
}
