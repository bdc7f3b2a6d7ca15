#pragma once

#include <string>

namespace Frontend
{
class Screen;

// Every ordinary screen, registered once at start-up, and the switch that runs one of them at a time.
class ScreenManager
{
public:
    static const int MAX_NUM_SCREENS = 200;

    ScreenManager();

    void Init() { ClearScreens(); }
    void ClearScreens();
    void AddScreen(Screen* screen);
    // A name no screen has is a programming error.
    Screen* GetScreen(const std::string& name) const;
    // The same look-up that answers null for a name no screen has.
    Screen* FindScreen(const std::string& name) const;
    void GoToScreen(const std::string& name);
    // The switch happens in the next Update.
    void GoToScreen(Screen* screen) { m_gotoScreen = screen; }

    void Update(float elapsed);
    void PreDraw();
    void Draw();
    void PostEffectDraw();
    void OnLostDevice();
    void OnRestoreDevice();
    void LoadAssets();
    // A black quad over the whole virtual screen at `alpha` (0 to 255) when `colour` is 255.
    void FadeBackBufferToColour(unsigned int alpha, unsigned int colour);

    Screen* GetActiveScreen() const { return m_activeScreen; }
    int GetNumScreens() const { return m_numScreens; }
    Screen* GetScreenAt(int index) const { return m_screens[index]; }

private:
    Screen* m_screens[MAX_NUM_SCREENS];
    int m_numScreens = 0;
    Screen* m_activeScreen = nullptr;
    Screen* m_gotoScreen = nullptr;
};
}
