#pragma once

#include "main/frontend/screens/wii/HomeButtonMenu.h"

#include "host/pad/Kpad.h"
#include "libs/vantoThreads/vthread.h"

namespace Frontend
{
// The HOME button menu over the game. The front end owns the one instance, updates it every frame and draws it last;
// while it is open the front end stays paused. A HOME press while the menu is disabled only shows the HOME icon.
// Every operation holds the menu's mutex: the disc-error handling updates it from its own frame loop.
class WiiHomeMenuScreen
{
public:
    static const int kNumRemotes = host::kPadChannels;
    static constexpr float kIconDisplayTime = 1.5f;
    static constexpr float kIconExtraDelay = 0.3f;

    WiiHomeMenuScreen();
    ~WiiHomeMenuScreen();
    WiiHomeMenuScreen(const WiiHomeMenuScreen&) = delete;
    WiiHomeMenuScreen& operator=(const WiiHomeMenuScreen&) = delete;

    void LoadMenu();
    void InitControllerData(HBMControllerData* data);
    void Show();
    void Hide();
    // The time step comes from the frame timer; `iconOnly` counts the icon down without running the menu.
    void Update(float unused, bool iconOnly);
    void Draw();
    void DrawHomeIcon(float alpha);
    // The program is leaving: an open menu fades to black.
    void StartBlackOut();

    void SetEnable(bool enable);
    void SetEnableDisplayingHomeIcon(bool enable);
    bool IsEnabledDisplayingHomeIcon();
    bool IsEnabled();
    bool IsHidden();
    // True for the whole icon time after a HOME press while disabled, its extra delay included.
    bool DisplayingHomeIcon();

    HBMDataInfo m_HBMInfo = {};
    bool m_hidden = true;
    bool m_enabled = false;
    bool m_prevEnabledState = false;
    bool m_enabledIcon = false;
    bool m_pointerEnabledOnShow[kNumRemotes] = {true, true, true, true};
    HBMControllerData m_ControllerData = {};
    unsigned int m_homeIcon = 0;
    float m_showHomeIconTime = 0.0f;
    float m_showHomeIconExtraDelay = 0.0f;
    float m_homeIcon_x = 0.0f;
    float m_homeIcon_y = 110.0f;
    float m_homeIcon_w = 133.0f;
    float m_homeIcon_h = 118.0f;
    vthread_mutex_attr m_HMMutexAttr;
    vthread_mutex m_HMMutex;

    // The open menu, and this frame's copy of each remote's status that it reads.
    HomeButtonMenu m_menu;
    host::KPADStatus m_padStatus[kNumRemotes] = {};

private:
    void DrawOpenMenu();
    // The choice the open menu made this frame, or HBM_SELECT_NULL.
    int CalcOpenMenu();
};

// The icon's opacity for the display time left: 0.25 s fade in, hold, 0.25 s fade out.
float HomeIconAlpha(float timeLeft);
}
