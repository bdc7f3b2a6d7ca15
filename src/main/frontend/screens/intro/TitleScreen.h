#pragma once

#include "main/frontend/screens/glScene_Screen.h"

#include <string>

namespace Frontend
{
// The hub of the front end. In press-start mode the logo loops over the song videos with a prompt; a press opens the
// main menu (menu mode) or, on the first run after new save data, the microphone set-up. Menu mode survives leaving
// and re-entering, so a menu screen comes back to the main menu. Idle time counts towards the attract mode.
class TitleScreen : public glScene_Screen
{
public:
    explicit TitleScreen(const std::string& name);
    ~TitleScreen() override;

    void UpdateInput() override;
    void UpdateActive(float elapsed) override;
    void Draw() override;
    void OnEnter() override;
    void OnExit() override;
    void OnActive() override;
    void OnDeactive() override;
    void LoadAssets() override {}
    void UnloadAssets() override {}

    void ShowMenu();
    void HideMenu();

    bool m_menuMode = false;
    bool m_logoShowing = false;

private:
    void DrawDeveloperHelp();
};

// True between the title's activation and its next entry or exit: the prompt shows only then.
bool TitleScreenSettled();
// Stops the title's two meshes when the top-level menu is left.
void StopTitleScreenMeshes();
}
