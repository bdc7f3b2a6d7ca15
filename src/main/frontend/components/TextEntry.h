#pragma once

#include "main/frontend/components/MenuItem.h"

#include <string>
#include <vector>

class CFont;

namespace Frontend
{
// A player's name as indices into the name-entry character table. Blank or offensive names are refused (the name
// becomes a hyphen and the rude-word sound plays); characters the table lacks become hyphens.
class TextEntry
{
public:
    static const int kMaxLength = 9;
    // The table's entry for '-', which stands in for anything the name cannot show.
    static const int kHyphenEntry = 69;

    TextEntry();
    virtual ~TextEntry();
    TextEntry(const TextEntry&) = delete;
    TextEntry& operator=(const TextEntry&) = delete;

    void SetName(const unsigned char* utf8);
    // The name as NUL-terminated UTF-8, zero-padded; empty while there is no name.
    const unsigned char* GetName();
    static bool IsEmptyString(const std::string& text);
    // The last of the first m_maxLength - 1 positions that holds a character other than the space.
    int FindEnd() const;
    void SetPos(float x, float y);
    void LoadTextures();
    void DestroyTextures();
    void CreateTextFont();
    void DestroyTextFont();

    bool m_enabled = false;
    int m_maxLength = kMaxLength;
    std::vector<unsigned char> m_buffer;
    std::vector<int> m_name;
    int m_currentLength = 1;
    float m_safeTextLength = 450.0f;
    int m_index = 0;
    float m_padHeldThreshold[3] = {};
    float m_padHeldDuration[3] = {};
    bool m_finishedInput = false;
    unsigned int m_arrowTextures[2] = {};
    unsigned int m_arrowColors[2][2] = {};
    CFont* m_textFont = nullptr;
    float m_pos_x = 0.0f;
    float m_pos_y = 0.0f;
};

// A menu item holding a player's name, typed on the on-screen keyboard.
class NameEntryItem : public MenuItem
{
public:
    NameEntryItem();
    ~NameEntryItem() override;

    void Update(float dt) override;
    void Render() const override { Render(0xFFFFFFFFu); }
    void Render(unsigned int colour) const;
    void SetPos(float x, float y) override;

    // Opens the keyboard on the current name; a disabled item does nothing.
    void StartEnteringName();
    void SetText(const unsigned char* utf8) { m_textEntry->SetName(utf8); }
    const unsigned char* GetText() const { return m_textEntry->GetName(); }

    bool m_enteringName = false;
    // The keyboard has handed over a name the player accepted since entering began.
    bool m_tookName = false;
    TextEntry* m_textEntry;
};
}
