#pragma once

#include "libs/vantoThreads/vthread.h"

// Stand-in for what the file helpers and the loading screen need of the front end until it lands: the front-end
// singleton's HOME-menu screen and pad-removed screen. g_FE stays null until something creates a front end (tests do).
namespace Frontend
{
class WiiHomeMenuScreen
{
public:
    WiiHomeMenuScreen();
    ~WiiHomeMenuScreen();
    WiiHomeMenuScreen(const WiiHomeMenuScreen&) = delete;
    WiiHomeMenuScreen& operator=(const WiiHomeMenuScreen&) = delete;

    bool IsHidden();
    bool IsEnabled();
    bool IsEnabledDisplayingHomeIcon();
    void SetEnable(bool enable);
    void SetEnableDisplayingHomeIcon(bool enable);
    // True while the HOME icon is on screen.
    bool DisplayingHomeIcon();
    // The stand-in has no menu or icon to draw.
    void Draw() {}

    // Stand-in only: puts the HOME icon on screen or takes it off.
    void SetDisplayingHomeIcon(bool displaying);

private:
    vthread_mutex m_mutex;
    bool m_hidden = true;
    bool m_enabled = true;
    bool m_homeIconEnabled = false;
    bool m_displayingHomeIcon = false;
};

struct PadRemovedScreen
{
    bool m_enabledPadCheck = false;
    bool m_enabledMicCheck = false;
};

class Frontend
{
public:
    WiiHomeMenuScreen* m_wiiHomeMenu = nullptr;
    PadRemovedScreen* m_padRemoved = nullptr;

    void EnablePadRemovedScreen(bool enable);
    void EnableMicRemovedScreen(bool enable);
};

extern Frontend* g_FE;
}
