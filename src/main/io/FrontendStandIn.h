#pragma once

#include <string>
#include <vector>

#include "libs/vantoThreads/vthread.h"
#include "main/frontend/FrontEndSounds.h"

// Stand-in for what the file helpers, the loading screen and the awards need of the front end until it lands: the
// front-end singleton's HOME-menu screen, pad-removed screen, menu sound events and current skin. g_FE stays null until something creates a front end (tests do).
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
    // Stand-in only: no sound bank yet, so the events asked for are recorded.
    void PlaySound(FrontEndSounds sound) { m_playedSounds.push_back(sound); }
    void StopAllSoundEvents() { ++m_stopAllCount; }
    std::string GetSkinID() const { return m_skinId; }

    std::vector<FrontEndSounds> m_playedSounds;
    // The front end draws its cursors only while set; screens clear it while the pointer is not to be shown.
    bool m_ShowCursor = true;
    int m_stopAllCount = 0;
    std::string m_skinId;

    WiiHomeMenuScreen* m_wiiHomeMenu = nullptr;
    PadRemovedScreen* m_padRemoved = nullptr;

    void EnablePadRemovedScreen(bool enable);
    void EnableMicRemovedScreen(bool enable);
};

extern Frontend* g_FE;
}
