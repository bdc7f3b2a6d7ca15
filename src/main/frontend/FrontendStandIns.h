#pragma once

#include "main/frontend/FrontEndSounds.h"
#include "main/frontend/Screen.h"

#include <string>

// Stand-ins for what the front end calls before its neighbours land: the pad-removed screen, the message box, the
// main menu's buttons, the boot load, the effects manager's passes and the screens the main menu hands over to. Each
// does the least its callers rely on.
namespace Frontend
{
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

// The shared message box: only what the front end reads of it. Nothing creates one yet.
class MessageBox : public Screen
{
public:
    bool IsActive() const { return m_screenState == Screen_Active; }
    int m_nOptions = 0;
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

// The academy intro video's next screen.
void SetVideoScreenNext(const std::string& screen, const std::string& next);

// The quit question of button One: no message box yet, so it is not asked and the page stays.
void AskQuitQuestion(unsigned int questionId, void (*callback)(void*, int), void* param);
}
