#pragma once

#include "main/frontend/FrontEndSounds.h"
#include "main/frontend/Screen.h"

#include "libs/vantoThreads/vthread.h"

#include <string>

// Stand-ins for what the front end calls before its neighbours land: the HOME-menu screen, the main menu's buttons,
// the boot load, the effects manager's passes and the screens the main menu hands over to. Each does the least its callers rely on.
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

// A button of the main menu layer: only its targets are kept, nothing is drawn and the pointer never hits it.
class AnimeshButton
{
public:
    AnimeshButton(float x_offset, float y_offset, const char* button_root, int texture_index, unsigned int string_id)
        : m_x(x_offset), m_y(y_offset), m_root(button_root), m_textureIndex(texture_index), m_stringId(string_id)
    {
    }
    void Init() {}
    void Update(float) {}
    void Render() {}
    bool GetCollision(float, float) const { return false; }
    void SetActivationTarget(float target) { m_activationTarget = target; }
    float GetActivationTarget() const { return m_activationTarget; }
    void SetHighlightTarget(float target) { m_highlightTarget = target; }
    float GetHighlightTarget() const { return m_highlightTarget; }

    float m_x, m_y;
    std::string m_root;
    int m_textureIndex;
    unsigned int m_stringId;
    float m_activationTarget = 0.0f;
    float m_highlightTarget = 0.0f;
};

}

namespace Frontend
{
class Frontend;
}

namespace festandin
{
// The boot load: controllers on for good, the catalogue, every screen's assets and the shared skin world.
void DoWiiAsyncLoad(Frontend::Frontend& fe);
// What applying the save data does to the front end: the catalogue's front-end skin is chosen and loaded.
void ApplySaveDataSettings(Frontend::Frontend& fe);

// Until their own screens are built, the pages the sample disc has a scene script for run as plain scene screens
// under their names, each in its set-up group.
enum ScreenGroup
{
    kIntroGroup,
    kMainGroup,
    kSinglePlayerGroup,
    kOptionsGroup,
    kPersonaliseGroup,
    kGameGroup,
    kAcademyGroup,
    kWiiGroup
};
void RegisterSceneOnlyScreens(Frontend::Frontend& fe, ScreenGroup group);

// The title screen's menu-mode flag; the academy intro video's next screen.
void SetTitleScreenMenuMode(bool menuMode);
void SetVideoScreenNext(const std::string& screen, const std::string& next);

// The title screen's two scenes, stopped when the top-level menu is left.
void StopTitleScreenScenes();
}
