#pragma once

#include "host/pad/Kpad.h"
#include "main/frontend/screens/wii/SoftwareKeyboardManager.h"

class Cursor;

namespace Frontend
{
// The console's software keyboard on screen for typing a name. Not a registered screen: the on-screen keyboard
// object owns the one instance, opens it, updates and draws it every frame while it is open and reads the text once
// it has closed. While it is open the background video is paused, the microphones are muted, the menu bar's texts
// are hidden and every remote points; the keyboard draws its own pointer.
class WiiSoftwareKeyboardScreen
{
public:
    static const int kNumRemotes = host::kPadChannels;

    WiiSoftwareKeyboardScreen();
    ~WiiSoftwareKeyboardScreen();
    WiiSoftwareKeyboardScreen(const WiiSoftwareKeyboardScreen&) = delete;
    WiiSoftwareKeyboardScreen& operator=(const WiiSoftwareKeyboardScreen&) = delete;

    void LoadMenu();
    void InitSound();
    void InitControllers() {}
    void LoadPointer();
    void DestroyPointer();
    void UpdatePointer();
    void DrawPointer();

    void Show();
    void Hide();
    void Update(float dt);
    void Draw();

    void SetText(const char16_t* text) { m_pKeyboardManager->setWCString(text); }
    char16_t* GetText() { return m_pKeyboardManager->getWCString(); }
    void SetMaxTextLength(unsigned int length) { m_pKeyboardManager->limitStringLength(length); }

    textinput::extend::memo::Manager* m_pKeyboardManager = nullptr;
    bool m_pointerEnabledOnShow[kNumRemotes] = {true, true, true, true};
    unsigned int m_cursorTexture = 0;
    Cursor* m_cursor = nullptr;
    // The pointer in the keyboard's projection; kept while the remote points away.
    float m_pointer[2] = {0.0f, 0.0f};
    bool m_hidden = true;

private:
    void PassRemoteInput();
    // The remote's buttons last frame; all of them until the keyboard is open, so a press that was going on as it
    // opened does not count.
    uint32_t m_previousHold = ~0u;
    // Half the keyboard projection's width: the picture's shape decides.
    static float HalfWidth();
};

// OK and Cancel of the keyboard become close requests; its sound events become the keyboard's sounds.
class MyEventObserver : public textinput::EventObserver
{
public:
    void onSE(textinput::sound::SE se) override;
    void onOK() override;
    void onCancel() override;
};

// The archive sound of a keyboard sound event, -1 for the events without one.
int KeyboardSoundFor(textinput::sound::SE se);

extern bool g_softwareKeyboardCloseRequest;
extern bool g_softwareKeyboardCancelled;
}
