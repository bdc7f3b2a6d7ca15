#pragma once

#include "main/frontend/FrontEndSounds.h"
#include "main/frontend/Screen.h"

#include "libs/vantoMC/vantoMC.h"
#include "libs/vantoThreads/vthread.h"

#include <string>

// Stand-ins for what the front end calls before its neighbours land: the HOME-menu screen, the pad-removed screen,
// the message box, the main menu's buttons, the boot load, the effects manager's passes and the screens the main menu
// hands over to. Each does the least its callers rely on.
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

// Keeps the two check switches; never becomes active.
struct PadRemovedScreen
{
    bool m_enabledPadCheck = false;
    bool m_enabledMicCheck = false;

    bool IsActive() const { return false; }
    void CheckForPeripheralRemoval(float) {}
    void Draw() {}
    void SetPadCheckEnabled(bool enable) { m_enabledPadCheck = enable; }
    void SetMicCheckEnabled(bool enable) { m_enabledMicCheck = enable; }
};

// The shared message box: only what the front end reads of it, and a box that keeps its question and answers
// through its callback without drawing anything. Nothing creates a shared one yet.
class MessageBox : public Screen
{
public:
    typedef void (*Callback)(void* param, int choice);

    void Activate(const char* text, int id1, int id2, Callback callback, void* param, bool forceNotPause);
    void Activate(const char* text, int id1, Callback callback, void* param, bool forceNotPause)
    {
        Activate(text, id1, -1, callback, param, forceNotPause);
    }
    void Activate(const char* text, Callback callback, void* param, bool forceNotPause)
    {
        Activate(text, -1, -1, callback, param, forceNotPause);
    }
    // The save library's messages: shown without a text of their own.
    static void Activate(vantoMC::MsgCallbackParams params);
    void Deactivate() { m_bDeactivating = m_bActive; }
    // A box closed by Deactivate reports its selected option here.
    void UpdateInput() override;
    static void DrawCursor(bool) {}
    bool IsActive() const { return m_screenState == Screen_Active; }

    bool m_bActive = false;
    bool m_bDeactivating = false;
    Callback m_Callback = nullptr;
    void* m_cbParam = nullptr;
    std::string m_MsgText;
    int m_optionIds[2] = {-1, -1};
    int m_nOptions = 0;
    // Index of the option in the order given; the last one given is preselected.
    int m_Selected = 0;
    bool m_forceNotPause = false;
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

// The quit question of button One: no message box yet, so it is not asked and the page stays.
void AskQuitQuestion(unsigned int questionId, void (*callback)(void*, int), void* param);

// The title screen's two scenes, stopped when the top-level menu is left.
void StopTitleScreenScenes();

// The credits screen's content, filled by the developer's logo: no credits screen of its own yet, nothing to fill.
void FillinCredits();
}
