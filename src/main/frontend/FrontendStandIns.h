#pragma once

#include "main/frontend/FrontEndSounds.h"
#include "main/frontend/Screen.h"

#include "libs/vantoThreads/vthread.h"

#include <string>

// Stand-ins for what the front end calls before its neighbours land: the HOME-menu screen, the effects
// manager's passes and the screens the main menu hands over to. Each does the least its callers rely on.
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
    // No menu to open, update or draw yet.
    void Show() {}
    void Update(float, bool) {}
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

}

namespace Frontend
{
class Frontend;
}

namespace festandin
{
// Until their own screens are built, the pages the sample disc has a scene script for run as plain scene screens
// under their names, each in its set-up group.
enum ScreenGroup
{
    kMainGroup,
    kSinglePlayerGroup,
    kOptionsGroup,
    kPersonaliseGroup,
    kGameGroup,
    kAcademyGroup
};
void RegisterSceneOnlyScreens(Frontend::Frontend& fe, ScreenGroup group);

// The title screen's menu-mode flag; the academy intro video's next screen.
void SetTitleScreenMenuMode(bool menuMode);
void SetVideoScreenNext(const std::string& screen, const std::string& next);

// The title screen's two scenes, stopped when the top-level menu is left.
void StopTitleScreenScenes();

// The credits screen's content, filled by the developer's logo: no credits screen of its own yet, nothing to fill.
void FillinCredits();
}
