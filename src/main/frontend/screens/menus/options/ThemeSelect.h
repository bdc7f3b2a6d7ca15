#pragma once

#include "main/frontend/screens/TrilloGenericMenuScreen.h"
#include "main/frontend/screens/menus/options/ValueControlPage.h"

#include <string>

namespace glScene
{
class Text;
}

namespace Frontend
{
// The front end's theme: six skins shown as pages. Themes 0 and 1 are always there; 2 to 5 wait for the awards that
// unlock them. Confirm stores the theme, switches to its skin when it changed and leads to the title screen; Back and
// B leave for the options with nothing changed.
class ThemeSelect : public TrilloGenericMenuScreen
{
public:
    enum Item
    {
        kLeftArrow = kValueLeftArrow,
        kRightArrow = kValueRightArrow,
        kThemeControl = kValueControl,
        kConfirm = kValueConfirm,
        kBack = kValueBack
    };
    static const int kNumThemes = 6;

    ThemeSelect();

    void Update(float elapsed) override;
    void UpdateInput() override;
    void OnEnter() override;
    void OnExit() override;

    void UpdatePage();
    void SaveSetting();
    void CancelSetting();
    // Themes 2 to 5 until the awards have unlocked them.
    static bool IsThemeLocked(int theme);

    int m_themeSelect = 0;
    glScene::Text* m_ThemeName = nullptr;

private:
    // What entering does with the page's world; a skin switch builds the world again and repeats it.
    void SetUpWorld();
    void RunPageScript(const std::string& script);
    void Step(int by);
};
}
