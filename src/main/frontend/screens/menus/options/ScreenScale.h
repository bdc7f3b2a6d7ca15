#pragma once

#include "main/frontend/screens/TrilloGenericMenuScreen.h"
#include "main/frontend/screens/menus/options/ValueControlPage.h"

namespace Frontend
{
// The size of the picture on the television in five steps, 1 (smallest) to 5 (full size), shown at once as the
// player steps. Confirm keeps and saves the step; Back and B put the saved one back.
class ScreenScale : public TrilloGenericMenuScreen
{
public:
    enum Item
    {
        kLeftArrow = kValueLeftArrow,
        kRightArrow = kValueRightArrow,
        kSizeControl = kValueControl,
        kConfirm = kValueConfirm,
        kBack = kValueBack
    };
    static constexpr int kSmallest = 1;
    static constexpr int kFullSize = 5;

    ScreenScale();

    void UpdateInput() override;
    void OnEnter() override;
    void OnExit() override;
    void OnDeactive() override;

    // A step up or down; false (and the step unchanged) at the end it goes towards.
    bool IncreaseSizeVar();
    bool DecreaseSizeVar();
    void UpdateArrowButtons();
    void SaveSetting();
    void CancelSetting();
    void SetScreenSizeNumText(int n);

    int m_screenSize = kSmallest;

private:
    void Leave();
    // A step made on either arrow or with the cross pad: the number, the picture and the arrows follow it.
    void ShowStep(bool up);
};
}
