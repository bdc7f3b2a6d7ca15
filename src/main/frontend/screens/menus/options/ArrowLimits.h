#pragma once

namespace Frontend
{
class TrilloGenericMenuScreen;

// The two arrows either side of a value control: the left one is off at the first value, the right one at the last.
// On entry the page's world is new, so each arrow's look is set whatever the menu remembered; later only a change is
// shown.
void ShowArrowLimits(TrilloGenericMenuScreen& screen, int leftArrow, int rightArrow, bool atFirst, bool atLast,
                     bool entering);
}
