#pragma once

#include "main/frontend/screens/TrilloGenericMenuScreen.h"

#include <string>

namespace Frontend
{
// The hub of the settings: theme, microphone volume, microphone calibration, screen size and credits in a row, Back
// below them, and the hovered choice's description. A choice is taken on the A release and followed on the next
// update, so its click shows first.
class OptionsMenuScreen : public TrilloGenericMenuScreen
{
public:
    enum Item
    {
        kTheme,
        kMicVol,
        kMicCalib,
        kScreenPos,
        kCredits,
        kBack,
        kNumItems
    };
    // The description of each item but Back.
    static const unsigned int EffectStringIDs[kBack];

    OptionsMenuScreen();

    void UpdateInput() override;
    void UpdateActive(float elapsed) override;
    void OnEnter() override;
    void OnExit() override;
    void OnActive() override;
    void OnDeactive() override;

    std::string m_nextScreen[kNumItems];
    std::string m_TextPromptName = "TextPrompt";
    int m_SelectedScreen = -1;

private:
    int m_choices = -1; // the item group of the five choices
};
}
