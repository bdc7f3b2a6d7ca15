#pragma once

#include <string>

// Stands in for the front end's software-keyboard screen until that screen is
// built: a hidden text field that remote 1 confirms (A) or cancels (B, which
// empties it). It takes no typing and draws nothing.
class SoftwareKeyboardStandIn
{
public:
    void Update(float dt);
    void Draw();
    void SetMaxTextLength(unsigned int length) { m_maxLength = length; }
    void SetText(const char16_t* text);
    void Show() { m_hidden = false; }
    void Hide() { m_hidden = true; }
    // The field's text, writable in place.
    char16_t* GetText() { return &m_text[0]; }

    bool m_hidden = true;

private:
    std::u16string m_text;
    unsigned int m_maxLength = 0;
};
