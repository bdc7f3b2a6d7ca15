#pragma once

namespace Frontend
{
class WiiSoftwareKeyboardScreen;
}

// Text entry for the game: UTF-8 in and out, whatever the platform's keyboard speaks.
class OnScreenKeyboard
{
public:
    virtual ~OnScreenKeyboard() = default;
    virtual void Init() = 0;
    virtual void Update() = 0;
    virtual void Render() = 0;
    virtual bool Activate(const char* title, const char* subtitle, const char* text) = 0;
    virtual void DeActivate() = 0;
    virtual bool GetInput(char* out, unsigned int size) = 0;
    // True once the keyboard has closed; hasText tells whether it holds any text.
    virtual bool IsInputFinished(bool& hasText) = 0;
};

// The console's software keyboard, which speaks UTF-16 and shows names of up to 8 characters.
class OnScreenKeyboardWii : public OnScreenKeyboard
{
public:
    OnScreenKeyboardWii();
    ~OnScreenKeyboardWii() override;
    OnScreenKeyboardWii(const OnScreenKeyboardWii&) = delete;
    OnScreenKeyboardWii& operator=(const OnScreenKeyboardWii&) = delete;

    void Init() override;
    void Update() override;
    void Render() override;
    // False while the keyboard is already up. The title and subtitle are not shown on this platform.
    bool Activate(const char* title, const char* subtitle, const char* text) override;
    void DeActivate() override;
    bool GetInput(char* out, unsigned int size) override;
    bool IsInputFinished(bool& hasText) override;

    Frontend::WiiSoftwareKeyboardScreen& GetKeyboardScreen() { return *m_keyboard; }

private:
    Frontend::WiiSoftwareKeyboardScreen* m_keyboard;
};

// The one keyboard, built on first use.
OnScreenKeyboard* GetOnScreenKeyboard();
