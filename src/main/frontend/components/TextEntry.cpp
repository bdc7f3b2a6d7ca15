/*
 * Holds a player's name as indices into a character table, converting from UTF-8 when it is set
 * and back when it is read. The menu item around it owns the text entry and runs the on-screen
 * keyboard: entering starts with the current name, each update polls for the end, and an accepted
 * text goes through the same checks as any other name.
 */
#include "main/frontend/components/TextEntry.h"

#include "base/vantoAssert.h"
#include "main/frontend/Frontend.h"
#include "main/gfx/Font/Font.h"
#include "main/io/FileHelpers.h"
#include "main/ui/OnScreenKeyboard.h"
#include "main/utils/CharPool.h"
#include "main/utils/Language.h"
#include "main/utils/ProfanityChecker.h"
#include "main/utils/Utf8.h"

#include <algorithm>

namespace Frontend
{
namespace
{
const char* const kArrowTextures[2] = {"frontend/common/textures/TextInput/TextArrow_Normal.tex",
                                       "frontend/common/textures/TextInput/TextArrow_Selected.tex"};
const unsigned int kDefaultFace = 0xE35E00DF;
const unsigned int kNameEntryTitle = 0x1505FED4;
const unsigned int kKeyboardInputBytes = 64;

// Searches the table from the front, so the first entry with this code point wins; the cost grows
// with the size of the table.
int CharacterEntry(unsigned int codePoint)
{
    const unsigned int size = GlobalCharPoolSize();
    for (unsigned int i = 0; i < size; ++i)
    {
        if (GetUTF8Value(static_cast<unsigned short>(i)) == codePoint)
            return static_cast<int>(i);
    }
    VANTO_ASSERT_MSG(GetUTF8Value(TextEntry::kHyphenEntry) == 0x002D, "GetUTF8Value (charIndex) == 0x002D");
    return TextEntry::kHyphenEntry;
}
}

// The buffer has room for four UTF-8 bytes per character plus four zero bytes for the end: 40
// bytes for nine characters. The name array has nine places, so m_maxLength must not exceed
// kMaxLength.
TextEntry::TextEntry()
    : m_buffer(static_cast<size_t>((kMaxLength + 1) * 4), 0), m_name(static_cast<size_t>(kMaxLength), 0)
{
    LoadTextures();
    CreateTextFont();
}

TextEntry::~TextEntry()
{
    DestroyTextures();
    DestroyTextFont();
}

void TextEntry::SetName(const unsigned char* utf8)
{
    if (m_index < 0)
    {
        m_arrowColors[0][1] = 0xFFFFFFFFu;
        m_arrowColors[1][1] = 0xFFFFFFFFu;
    }
    std::fill(m_name.begin(), m_name.end(), 0);
    const std::string text(utf8 != nullptr ? reinterpret_cast<const char*>(utf8) : "");
    // A null pointer has become an empty string by now, so it is refused like a blank name.
    // GetName then returns a single hyphen.
    if (Profanity_Checker::IsBadLanguage(text) || IsEmptyString(text))
    {
        m_index = 0;
        m_name[0] = kHyphenEntry;
        if (g_FE)
            g_FE->PlaySound(kSoundKeyRude);
        return;
    }
    const unsigned char* at = reinterpret_cast<const unsigned char*>(text.c_str());
    // Some character other than a space is left, because all-blank text was refused above.
    while (*at == ' ')
        ++at;
    for (int position = 0; position < m_maxLength; ++position)
    {
        const unsigned int codePoint = GetNextCharacter(&at);
        if (codePoint == 0)
            break;
        m_name[static_cast<size_t>(position)] = CharacterEntry(codePoint);
    }
    // The unused places still hold 0 from the fill, and FindEnd relies on that to find where the
    // name stops.
    m_index = FindEnd();
}

// The result points into m_buffer and is overwritten by the next call. The position at m_index is
// included, so an index of 0 still gives one character.
const unsigned char* TextEntry::GetName()
{
    std::fill(m_buffer.begin(), m_buffer.end(), 0);
    if (m_index < 0)
        return m_buffer.data();
    VANTO_ASSERT_MSG(m_currentLength <= m_maxLength, "m_currentLength <= m_maxLength");
    unsigned char* out = m_buffer.data();
    for (int position = 0; position <= m_index && position < m_maxLength; ++position)
        out += UTF8Encode(GetUTF8Value(static_cast<unsigned short>(m_name[static_cast<size_t>(position)])), out);
    return m_buffer.data();
}

bool TextEntry::IsEmptyString(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// Entry 0 counts as blank, which drops trailing spaces. With m_maxLength 9 the scan starts at
// position 7; "AB" gives 1, and a name of one character gives 0.
int TextEntry::FindEnd() const
{
    for (int position = m_maxLength - 2; position > 0; --position)
    {
        if (m_name[static_cast<size_t>(position)] != 0)
            return position;
    }
    return 0;
}

void TextEntry::SetPos(float x, float y)
{
    m_pos_x = x;
    m_pos_y = y;
}

void TextEntry::LoadTextures()
{
    for (int i = 0; i < 2; ++i)
        m_arrowTextures[i] = LoadTexture(kArrowTextures[i]);
}

void TextEntry::DestroyTextures()
{
    for (unsigned int& texture : m_arrowTextures)
    {
        DeleteTexture(texture);
        texture = 0;
    }
}

void TextEntry::CreateTextFont()
{
    // Makes a second call harmless to the existing font; DestroyTextFont nulls the pointer so that
    // a later call creates one again.
    if (m_textFont != nullptr)
        return;
    m_textFont = new CFont(kDefaultFace, 36);
    m_textFont->m_colour = 0xFFFFFFFFu;
}

void TextEntry::DestroyTextFont()
{
    delete m_textFont;
    m_textFont = nullptr;
}

NameEntryItem::NameEntryItem() : m_textEntry(new TextEntry) {}

NameEntryItem::~NameEntryItem() { delete m_textEntry; }

void NameEntryItem::StartEnteringName()
{
    if (!m_enabled)
        return;
    GetOnScreenKeyboard()->Activate(Language::GetString(static_cast<int>(kNameEntryTitle)), "",
                                    reinterpret_cast<const char*>(m_textEntry->GetName()));
    m_enteringName = true;
    m_tookName = false;
}

// A cancelled entry leaves the name and m_tookName as they were. An accepted text sets m_tookName
// even if SetName turned it into a hyphen. Both ways end the entering, which stops the polling and
// the drawing.
void NameEntryItem::Update(float)
{
    if (!m_enteringName)
        return;
    OnScreenKeyboard* keyboard = GetOnScreenKeyboard();
    keyboard->Update();
    bool ok = false;
    if (!keyboard->IsInputFinished(ok))
        return;
    if (ok)
    {
        char typed[kKeyboardInputBytes] = {};
        if (keyboard->GetInput(typed, kKeyboardInputBytes))
        {
            m_textEntry->SetName(reinterpret_cast<const unsigned char*>(typed));
            m_tookName = true;
        }
    }
    m_enteringName = false;
}

void NameEntryItem::Render(unsigned int) const
{
    if (m_enteringName)
        GetOnScreenKeyboard()->Render();
}

void NameEntryItem::SetPos(float x, float y)
{
    MenuItem::SetPos(x, y);
    m_textEntry->SetPos(x, y);
}
}
