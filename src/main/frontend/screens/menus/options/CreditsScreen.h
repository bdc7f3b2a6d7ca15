#pragma once

#include "main/frontend/screens/TrilloGenericMenuScreen.h"
#include "main/frontend/screens/menus/options/CreditGroup.h"

#include <memory>
#include <string>
#include <vector>

namespace Frontend
{
// The credits as an endless vertical scroll: upwards by itself, faster either way while Up or Down is held, still
// for half a second after, and round again at both ends. The texts are read once a run from the disc's credits
// files, long before they are shown. While the page is up the front end draws at 30 frames a second.
class CreditsScreen : public TrilloGenericMenuScreen
{
public:
    enum MovingState
    {
        Mode_Auto_Scrolling,
        Mode_Manual_Scrolling
    };

    CreditsScreen();
    ~CreditsScreen() override;

    void UpdateInput() override;
    void UpdateActive(float elapsed) override;
    void Draw() override;
    void OnEnter() override;
    void OnExit() override;
    void SetAnimeshTransitionTimes() override;

    // Appends the groups of every credits file in the current language; each call adds them again.
    void FillinCredits();
    void AddCreditGroupHeading(const std::string& heading, const std::vector<std::string>& lines);
    // Lays the groups out below the window, for a pass from the start.
    void RestartCredits();
    // The same with every group above the window, for scrolling backwards from the end.
    void RestartCreditsAtEnd();
    void EmptyCredits();

    MovingState m_state = Mode_Auto_Scrolling;
    float m_noInputFor = 0.0f;
    float m_height = 0.0f;
    vantoMath::vector3 m_position;
    float m_speed = 0.0f;
    float m_autoSpeed = 80.0f;
    float m_scrollSpeedIncrease = 5.0f;
    float m_creditsPause = 0.5f;
    float m_MaxHeight = 0.0f;
    std::vector<std::unique_ptr<ICreditGroup>> m_credits;
};

// The speed of a held Up (backwards) or Down: the full `fastest` from the cross pad, or led by the stick once it is
// pushed past its dead zone.
float CreditsManualSpeed(bool backwards, float stick, float fastest);
}
