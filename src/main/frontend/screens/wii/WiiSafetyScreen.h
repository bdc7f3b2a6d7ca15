#pragma once

#include "main/frontend/Screen.h"

#include <string>

namespace Frontend
{
// The boot load: a loading thread fills the front end (loading screen, catalogue, save data access, every screen's
// assets, the shared skin) while the main thread shows only the loading screen. Returns when the load is complete;
// runs once per program run.
void DoWiiAsyncLoad();
// The reset path: a loading thread still at work must not starve the reset.
void LowerLoadingThreadPriority();
// The screen the boot road starts on once the load is over.
std::string FirstBootScreen();

// The console's health-and-safety picture as a screen. Entering it starts the boot load and leaving it waits for the
// load, so the picture stays up while the game loads.
class WiiSafetyScreen : public Screen
{
public:
    explicit WiiSafetyScreen(const std::string& name);
    ~WiiSafetyScreen() override;

    void UpdateInput() override;
    void UpdateActive(float elapsed) override;
    void Draw() override;
    void OnEnter() override;
    void OnExit() override;
    void OnActive() override;
    void OnDeactive() override;
    void LoadAssets() override;
    void UnloadAssets() override;

    // The language part of the picture's file name for a console language code.
    static std::string LangCodeToString(unsigned char code);

    unsigned int m_safetyScreen = 0;
    float m_ScreenDisplayForTime = 0.0f;
    float m_minHoldTime = 0.0f;
    std::string m_nextScreen;
};
}
