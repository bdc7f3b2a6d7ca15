/*
 * Runs the software keyboard: its opening and closing, the text being edited, and input from both
 * a remote and a real keyboard. changeState starts an animation, calc advances it once per call
 * and, when open, feeds in typed text, while updateInput turns the pointer and buttons into focus
 * moves and key presses. Both input paths end in Type and Backspace, so the same character and
 * length checks apply to each. OK and Cancel are only reported to the observer; the keyboard stays
 * open until changeState is called.
 */
#include "main/frontend/screens/wii/SoftwareKeyboardManager.h"

#include "base/vantoPrintf.h"
#include "host/keyboard/TypedText.h"
#include "host/pad/Kpad.h"
#include "main/utils/CharPool.h"
#include "main/utils/Utf8.h"

#include <cmath>

namespace textinput
{
namespace
{
// A pointer that moved less than this has not moved: the remote's hand shakes.
const float kPointerStill = 0.5f;

// Searches the game's character table from start to end; a character that is not in it cannot be
// entered.
bool InNamePool(unsigned int codePoint)
{
    const unsigned int size = GlobalCharPoolSize();
    for (unsigned int i = 0; i < size; ++i)
        if (GetUTF8Value(static_cast<unsigned short>(i)) == codePoint)
            return true;
    return false;
}
}

void EventObserver::onOutOfLength() { vantoPrintf("OutOfLength\n"); }

namespace extend
{
namespace memo
{
void Manager::Sound(sound::SE se) const
{
    if (m_observer != nullptr)
        m_observer->onSE(se);
}

// A null text counts as empty. The limit in force cuts the text here, and limitStringLength cuts
// it again if the limit is lowered later, so the two may be called in either order only if the
// limit was not smaller before.
void Manager::setWCString(const char16_t* text)
{
    m_text = text != nullptr ? text : u"";
    if (m_text.size() > m_maxLength)
        m_text.resize(m_maxLength);
}

void Manager::limitStringLength(unsigned int length)
{
    m_maxLength = length;
    if (m_text.size() > m_maxLength)
        m_text.resize(m_maxLength);
}

// Request 1 works as a toggle: it opens a closed keyboard and closes an open one. During either
// animation it is ignored, so a transition always runs to its end.
void Manager::changeState(int request)
{
    if (request != 1)
        return;
    if (m_state == State::kClosed)
    {
        m_state = State::kOpening;
        m_animationFrame = 0;
        m_page = 0;
        m_upper = false;
        m_focus = 0;
        // Forgets the old pointer position, so the first sample after opening is only recorded and
        // the focus stays on key 0.
        m_pointerKnown = false;
        Sound(sound::SeSKBStartToOpen);
    }
    else if (m_state == State::kOpen)
    {
        m_state = State::kClosing;
        m_animationFrame = 0;
    }
}

float Manager::Openness() const
{
    const float progress = static_cast<float>(m_animationFrame) / static_cast<float>(kAnimationFrames);
    switch (m_state)
    {
    case State::kOpening:
        return m_animationOn ? progress : 0.0f;
    case State::kOpen:
        return 1.0f;
    case State::kClosing:
        // Without animation the keyboard stays fully visible until calc closes it; while opening
        // it stays hidden until calc opens it.
        return m_animationOn ? 1.0f - progress : 1.0f;
    default:
        return 0.0f;
    }
}

void Manager::calc()
{
    if (!m_created)
        return;
    // Without animation a single frame completes the change, so the open and closed sounds still
    // come from calc.
    const int frames = m_animationOn ? kAnimationFrames : 1;
    if (m_state == State::kOpening && ++m_animationFrame >= frames)
    {
        m_state = State::kOpen;
        Sound(sound::SeSWOpen);
        Sound(sound::SeSKBOpened);
    }
    else if (m_state == State::kClosing && ++m_animationFrame >= frames)
    {
        m_state = State::kClosed;
        Sound(sound::SeSKBClosed);
    }
    // Tested after the transition, so the call that finishes the opening already takes typed text.
    if (m_state == State::kOpen)
        TakeTypedText();
}

void Manager::TakeTypedText()
{
    if (!host::TypedTextStarted())
        return;
    for (const host::TypedInput& input : host::TypedText().Take())
    {
        // After OK or Cancel the rest waits for nobody.
        if (m_state != State::kOpen)
            return;
        switch (input.key)
        {
        case host::TypedKey::kEnter:
            if (m_observer != nullptr)
                m_observer->onOK();
            continue;
        case host::TypedKey::kEscape:
            if (m_observer != nullptr)
                m_observer->onCancel();
            continue;
        case host::TypedKey::kBackspace:
            Backspace();
            continue;
        default:
            break;
        }
        const unsigned char* at = reinterpret_cast<const unsigned char*>(input.text.c_str());
        // Characters above 0xFFFF do not fit one UTF-16 unit. They are passed as 0, which Type
        // refuses; a plain cast would turn 0x1F600 into the unrelated 0xF600.
        for (unsigned int codePoint = GetNextCharacter(&at); codePoint != 0; codePoint = GetNextCharacter(&at))
            Type(codePoint <= 0xFFFF ? static_cast<char16_t>(codePoint) : 0);
    }
}

void Manager::Type(char16_t character)
{
    // The euro sign stands in the names' table where the fonts keep it.
    const unsigned int stored = character == 0x20AC ? 0x0404 : character;
    // Only the lookup uses the table's code for the euro sign; the text itself keeps 0x20AC. This
    // test comes before the length test, so an unknown character in a full text does not report
    // onOutOfLength.
    if (character == 0 || !InNamePool(stored))
    {
        Sound(sound::SeIFCantPush);
        return;
    }
    if (m_text.size() >= m_maxLength)
    {
        if (m_observer != nullptr)
            m_observer->onOutOfLength();
        Sound(sound::SeIFCantPush);
        return;
    }
    m_text.push_back(character);
    Sound(sound::SeIFInputChar);
    if (m_observer != nullptr)
        m_observer->onInput();
}

void Manager::Backspace()
{
    if (m_text.empty())
    {
        Sound(sound::SeIFCantBackSpace);
        return;
    }
    m_text.pop_back();
    Sound(sound::SeIFBackSpace);
    if (m_observer != nullptr)
        m_observer->onInput();
}

void Manager::Focus(int key)
{
    // KeyAt gives -1 between keys, so a pointer leaving the keys keeps the last focus. Staying on
    // the same key makes no second sound.
    if (key < 0 || key == m_focus)
        return;
    m_focus = key;
    Sound(sound::SePKKeyOnPoint);
}

void Manager::Press(const keys::Key& key)
{
    switch (key.kind)
    {
    case keys::Kind::kChar:
        Type(m_upper ? key.upper : key.lower);
        break;
    case keys::Kind::kShift:
        // Shift stays on until pressed again, and a page change does not reset it.
        m_upper = !m_upper;
        Sound(m_upper ? sound::SeCPSetUpperCase : sound::SeCPSetLowerCase);
        break;
    case keys::Kind::kPage:
        // The focus index is kept, which is valid because the pages all have the same number of
        // keys.
        m_page = (m_page + 1) % keys::kNumPages;
        Sound(sound::SeTBChangeKeytop);
        break;
    case keys::Kind::kSpace:
        Type(u' ');
        break;
    case keys::Kind::kBackspace:
        Backspace();
        break;
    case keys::Kind::kCancel:
        if (m_observer != nullptr)
            m_observer->onCancel();
        break;
    case keys::Kind::kOK:
        if (m_observer != nullptr)
            m_observer->onOK();
        break;
    }
}

void Manager::updateInput(int, float x, float y, uint32_t triggered, uint32_t, uint32_t)
{
    if (m_state != State::kOpen)
        return;
    const std::vector<keys::Key>& keys = keys::PageKeys(m_page);
    // The layout runs with y down.
    const float downY = -y;
    // A still pointer must not pull the focus back after the direction buttons have moved it. The
    // comparison is with the last accepted position, not the last sample, so slow drift adds up:
    // from 10.0, a reading of 10.3 is ignored but 10.6 counts as a move.
    const bool moved =
        !m_pointerKnown || std::fabs(x - m_pointerX) > kPointerStill || std::fabs(downY - m_pointerY) > kPointerStill;
    if (moved)
    {
        if (m_pointerKnown)
            Focus(keys::KeyAt(keys, x, downY));
        m_pointerX = x;
        m_pointerY = downY;
        m_pointerKnown = true;
    }
    const struct
    {
        uint32_t bit;
        keys::Direction direction;
    } kDirections[] = {{host::kRemoteUp, keys::kUp},
                       {host::kRemoteRight, keys::kRight},
                       {host::kRemoteDown, keys::kDown},
                       {host::kRemoteLeft, keys::kLeft}};
    // Each pressed direction starts from the focus the one before it left, so up and right
    // together make a diagonal step.
    for (const auto& entry : kDirections)
        if (triggered & entry.bit)
            Focus(keys::Neighbour(keys, m_focus, entry.direction));
    // Comes after the focus moves, so A presses the key focused in this same call. Only one action
    // is taken per call: A goes before B, and B before plus.
    if (triggered & host::kRemoteA)
        Press(keys[static_cast<size_t>(m_focus)]);
    else if (triggered & host::kRemoteB)
        Backspace();
    else if ((triggered & host::kRemotePlus) && m_observer != nullptr)
        m_observer->onOK();
}
}
}
}
