#pragma once

#include "main/frontend/screens/wii/SoftwareKeyboardKeys.h"

#include <cstdint>
#include <string>

// The software keyboard: our own small overlay in place of the console's keyboard library and its memo front end.
// One line of text, typed on its keys with the remote (pointer, cross pad, A; B deletes, + accepts) or on the PC's
// keyboard, drawn with the game's renderer and fonts in the projection its caller sets. It offers the operations the
// keyboard screen calls under the library's names.
namespace textinput
{
namespace sound
{
enum SE
{
    SeTest0 = 0,
    SeTest1 = 1,
    SeTest2 = 2,
    SeTBChangeKeytop = 3,
    SePKKeyOnPoint = 4,
    SeIFMoveCursor = 5,
    SeIFSelectString = 6,
    SeIFCantPush = 6,
    SeIFBackSpace = 7,
    SeIFCantBackSpace = 8,
    SeIFInputChar = 9,
    SeIFCandidateInputing = 10,
    SeIFScroll = 11,
    SeCBOnOff = 12,
    SePKChangeMode = 13,
    SeSWOpen = 14,
    SeSWChangePage = 15,
    SeCBOn = 16,
    SeCBOff = 17,
    SeCPChangeCase = 18,
    SeLWOpen = 19,
    SeCPSetUpperCase = 20,
    SeCPSetLowerCase = 21,
    SeTBChangeKeytopToQwerty = 22,
    SeTBChangeKeytopToKeitai = 23,
    SeIPLExtend_Targeting = 24,
    SeIPLExtend_Decide = 25,
    SeIPLExtend_Scrolling = 26,
    SeSKBStartToOpen = 27,
    SeSKBOpened = 28,
    SeSKBClosed = 29,
    SeLast = 30,
};
}

// What the keyboard tells its owner.
class EventObserver
{
public:
    virtual ~EventObserver() = default;
    virtual void onInput() {}
    virtual void onCommand() {}
    virtual void onEvent() {}
    virtual void onSE(sound::SE) {}
    virtual void onOK() {}
    virtual void onCancel() {}
    virtual void onOutOfLength();
};

struct State
{
    enum Type
    {
        kClosed = 0,
        kOpening = 1,
        kOpen = 2,
        kClosing = 3,
    };
    int type;
};

namespace extend
{
namespace memo
{
class Manager
{
public:
    // Frames of calc() an opening or closing takes with the animation on.
    static const int kAnimationFrames = 12;

    explicit Manager(EventObserver* observer) : m_observer(observer) {}

    void create() { m_created = true; }
    // One frame: the opening or closing animation, and what was typed on the PC's keyboard.
    void calc();
    void draw() const;
    // The remote: pointer (x, y in the projection, y up) and its button bits this frame.
    void updateInput(int channel, float x, float y, uint32_t triggered, uint32_t held, uint32_t released);

    // The text, writable in place; always terminated.
    char16_t* getWCString() { return &m_text[0]; }
    void setWCString(const char16_t* text);
    void setLanguage(int language) { m_language = language; }
    void setDestination(int destination) { m_destination = destination; }
    void limitStringLength(unsigned int length);
    void limitRowNum(int rows) { m_rows = rows; }
    void setAnimationOn(bool on) { m_animationOn = on; }
    // True on a 4:3 set.
    void setAspectRatio(bool fourByThree) { m_fourByThree = fourByThree; }
    void setSecretInputMode(bool on) { m_secret = on; }
    State getState() const { return State{m_state}; }
    // 1 from closed starts opening; from open starts closing. Anything else is ignored.
    void changeState(int request);

    int Language() const { return m_language; }
    int Destination() const { return m_destination; }
    bool IsFourByThree() const { return m_fourByThree; }
    int Page() const { return m_page; }
    int FocusedKey() const { return m_focus; }
    bool IsUpperCase() const { return m_upper; }

private:
    void Sound(sound::SE se) const;
    void Type(char16_t character);
    void Backspace();
    void Press(const keys::Key& key);
    void TakeTypedText();
    void Focus(int key);
    float Openness() const;

    EventObserver* m_observer;
    bool m_created = false;
    std::u16string m_text;
    unsigned int m_maxLength = 15;
    int m_language = -1;
    int m_destination = 0;
    int m_rows = 1;
    bool m_animationOn = false;
    bool m_fourByThree = false;
    bool m_secret = false;
    int m_state = State::kClosed;
    int m_animationFrame = 0;
    int m_page = 0;
    bool m_upper = false;
    int m_focus = 0;
    float m_pointerX = 0.0f;
    float m_pointerY = 0.0f;
    bool m_pointerKnown = false;
};
}
}
}
