/*
 * Wraps the software keyboard screen and translates text on its way in and out. Activate turns the
 * caller's UTF-8 into UTF-16, swaps the stored euro for the real one and shows the screen. Update
 * and Render then drive it until IsInputFinished reports it hidden, and GetInput turns the text
 * back into UTF-8 with the euro swap reversed.
 */
#include "main/ui/OnScreenKeyboard.h"

#include "base/vantoPrintf.h"
#include "libs/vantoThreads/vtimer.h"
#include "main/frontend/screens/wii/WiiSoftwareKeyboardScreen.h"
#include "main/ui/TextEncoding.h"

namespace
{
constexpr size_t kInitialTextRoom = 18;
constexpr unsigned int kMaxNameLength = 8;

// The names' fonts keep the euro sign at U+0404; the keyboard shows the real one.
constexpr char16_t kStoredEuro = 0x0404;
constexpr char16_t kEuro = 0x20AC;
}

OnScreenKeyboardWii::OnScreenKeyboardWii() : m_keyboard(new Frontend::WiiSoftwareKeyboardScreen) {}

OnScreenKeyboardWii::~OnScreenKeyboardWii() { delete m_keyboard; }

void OnScreenKeyboardWii::Init() {}

void OnScreenKeyboardWii::Update() { m_keyboard->Update(GetPrevFrameTime()); }

void OnScreenKeyboardWii::Render() { m_keyboard->Draw(); }

bool OnScreenKeyboardWii::Activate(const char*, const char*, const char* text)
{
    if (!m_keyboard->m_hidden)
        return false;
    // One unit more than the room passed to the conversion, so the terminator still fits when all
    // 18 units are used.
    char16_t wide[kInitialTextRoom + 1];
    size_t length = 0;
    // A failed conversion is only logged: the units written before the fault still become the
    // starting text.
    if (!ConvertUtf8ToUtf16(text != nullptr ? text : "", wide, kInitialTextRoom, length))
        vantoPrintf("UTF8 to UTF16 string conversion failed.\n");
    wide[length] = 0;
    for (size_t i = 0; i < length; ++i)
        if (wide[i] == kStoredEuro)
            wide[i] = kEuro;
    m_keyboard->SetMaxTextLength(kMaxNameLength);
    m_keyboard->SetText(wide);
    m_keyboard->Show();
    return true;
}

void OnScreenKeyboardWii::DeActivate() { m_keyboard->Hide(); }

bool OnScreenKeyboardWii::GetInput(char* out, unsigned int size)
{
    if (out == nullptr || size == 0)
        return false;
    char16_t* text = m_keyboard->GetText();
    // The replacements are written through the pointer the screen hands out, not into a copy. They
    // come before the conversion because they change its length: U+20AC takes three UTF-8 bytes,
    // U+0404 two.
    for (char16_t* at = text; *at != 0; ++at)
    {
        if (*at == kEuro)
            *at = kStoredEuro;
        else if (*at == u'%') // the text later serves as a print format
            *at = u'-';
    }
    size_t length = 0;
    // One byte is held back for the terminator, so a size of 1 has room for an empty text only.
    const bool converted = ConvertUtf16ToUtf8(text, out, size - 1, length);
    // Terminated before the result is checked, so even on failure the caller's buffer holds a
    // valid, possibly shortened string.
    out[length] = 0;
    if (!converted)
    {
        vantoPrintf("UTF16 to UTF8 string conversion failed.\n");
        return false;
    }
    return true;
}

bool OnScreenKeyboardWii::IsInputFinished(bool& hasText)
{
    hasText = m_keyboard->GetText()[0] != 0;
    return m_keyboard->m_hidden;
}

OnScreenKeyboard* GetOnScreenKeyboard()
{
    // Made on first use and kept until the program ends: nothing is taken down behind the textures' backs at exit.
    static OnScreenKeyboardWii* keyboard = new OnScreenKeyboardWii();
    return keyboard;
}
