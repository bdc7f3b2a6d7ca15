// The software keyboard overlay: opening and closing, what typing on its keys, with the remote and on the PC's
// keyboard keeps, and that every key types a character a name can hold.
#include "host/keyboard/TypedText.h"
#include "main/frontend/components/TextEntry.h"
#include "main/frontend/screens/wii/SoftwareKeyboardManager.h"
#include "main/ui/TextEncoding.h"
#include "main/utils/CharPool.h"
#include "main/utils/ProfanityChecker.h"
#include "support/libs/PushedPads.h"
#include "support/main/AnimeshFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using textinput::State;
using textinput::extend::memo::Manager;
namespace se = textinput::sound;
namespace keys = textinput::keys;

namespace
{
// Keeps the sounds in the order they were played and counts the other callbacks, so a test can
// check both the sequence and how often an event was raised.
class RecordingObserver : public textinput::EventObserver
{
public:
    void onSE(se::SE sound) override { sounds.push_back(sound); }
    void onOK() override { ++ok; }
    void onCancel() override { ++cancel; }
    void onOutOfLength() override { ++outOfLength; }
    std::vector<int> sounds;
    int ok = 0;
    int cancel = 0;
    int outOfLength = 0;
};

// Builds the string from the count of bytes written, so it needs no terminator in the buffer. An
// entry of 8 UTF-16 units takes at most 3 bytes each, 24 in all, well within the 127 offered.
std::string Utf8(const std::u16string& text)
{
    char out[128] = {};
    size_t written = 0;
    ConvertUtf16ToUtf8(text.c_str(), out, sizeof(out) - 1, written);
    return std::string(out, written);
}

class SoftwareKeyboardTest : public PushedPadsTest
{
protected:
    // A keyboard opened to the end of its animation, holding `text`, at most `limit` characters.
    void Open(const char16_t* text, unsigned int limit = 8)
    {
        m_keyboard.create();
        m_keyboard.setAnimationOn(true);
        m_keyboard.limitStringLength(limit);
        m_keyboard.setWCString(text);
        m_keyboard.changeState(1);
        host::TypedText().BeginTyping();
        for (int frame = 0; frame < Manager::kAnimationFrames; ++frame)
            m_keyboard.calc();
        // A failed ASSERT returns from this helper only: the calling test still runs on, with the
        // sounds of the opening not cleared.
        ASSERT_EQ(m_keyboard.getState().type, State::kOpen);
        // Opening plays a sound of its own. Dropping it here lets the tests compare the list with
        // just what their typing caused.
        m_observer.sounds.clear();
    }
    void Type(const std::string& utf8)
    {
        // The whole string goes in as one push and is taken in by a single frame, however many
        // characters it has.
        host::TypedText().PushText(utf8);
        m_keyboard.calc();
    }
    void Key(host::TypedKey key)
    {
        host::TypedText().PushKey(key);
        m_keyboard.calc();
    }
    // The remote: the pointer at (x, y) of the layout (y down) and a press of `buttons`.
    void Remote(float x, float y, uint32_t buttons = 0) { m_keyboard.updateInput(0, x, -y, buttons, buttons, 0); }
    std::string Text() { return Utf8(m_keyboard.getWCString()); }

    // Must stay declared before the keyboard, which is given its address: members are built in
    // this order and destroyed in reverse, so the observer outlives the keyboard.
    RecordingObserver m_observer;
    Manager m_keyboard{&m_observer};
};

TEST_F(SoftwareKeyboardTest, OpensAndClosesThroughItsStatesWithOrWithoutTheAnimation)
{
    for (const bool animated : {true, false})
    {
        RecordingObserver observer;
        Manager keyboard(&observer);
        keyboard.create();
        keyboard.setAnimationOn(animated);
        // Without the animation one calc() completes the move, so the loops below, which run
        // frames - 1 times, are skipped.
        const int frames = animated ? Manager::kAnimationFrames : 1;
        keyboard.changeState(1);
        // The opening sound is due from changeState itself, before the first calc().
        EXPECT_EQ(observer.sounds, std::vector<int>{se::SeSKBStartToOpen});
        for (int frame = 1; frame < frames; ++frame)
        {
            keyboard.calc();
            EXPECT_EQ(keyboard.getState().type, State::kOpening) << frame;
            keyboard.changeState(1); // ignored while it moves
        }
        keyboard.calc();
        EXPECT_EQ(keyboard.getState().type, State::kOpen);
        // The same argument that opened the closed keyboard closes it once it is open.
        keyboard.changeState(1);
        for (int frame = 1; frame < frames; ++frame)
        {
            keyboard.calc();
            EXPECT_EQ(keyboard.getState().type, State::kClosing) << frame;
        }
        keyboard.calc();
        EXPECT_EQ(keyboard.getState().type, State::kClosed);
        EXPECT_EQ(observer.sounds.back(), se::SeSKBClosed);
    }
}

TEST_F(SoftwareKeyboardTest, TypedTextKeepsToTheLimitAndToCharactersANameCanHold)
{
    Open(u"");
    // Eight of the nine characters fit. The ninth is dropped, raising onOutOfLength once and
    // playing the refusal sound.
    Type("123456789");
    EXPECT_EQ(Text(), "12345678");
    EXPECT_EQ(m_observer.outOfLength, 1);
    EXPECT_EQ(m_observer.sounds.back(), se::SeIFCantPush);

    // Two deletions leave "123456" and room for two, so the refusals that follow come from the
    // characters and not from the limit.
    Key(host::TypedKey::kBackspace);
    Key(host::TypedKey::kBackspace);
    // A microphone emoji and a Chinese character are refused; the euro sign and an accented letter are kept.
    m_observer.sounds.clear();
    // Four characters in one push. The emoji is two units in UTF-16 but is refused once, with one
    // sound, and a refusal does not stop the characters after it.
    Type("\xF0\x9F\x8E\xA4\xE4\xB8\xAD\xE2\x82\xAC\xC3\xAB");
    EXPECT_EQ(Text(), "123456\xE2\x82\xAC\xC3\xAB");
    EXPECT_EQ(m_observer.sounds,
              (std::vector<int>{se::SeIFCantPush, se::SeIFCantPush, se::SeIFInputChar, se::SeIFInputChar}));

    // One more than the eight characters held. The euro sign goes with one press although it is
    // three bytes in UTF-8, and the ninth press finds nothing to delete.
    for (int i = 0; i < 9; ++i)
        Key(host::TypedKey::kBackspace);
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(m_observer.sounds.back(), se::SeIFCantBackSpace);
}

TEST_F(SoftwareKeyboardTest, EnterAcceptsEscapeCancelsAndNothingIsTypedAfterThem)
{
    Open(u"Anna");
    // Enter only reports: the keyboard stays open and still answers the Escape below. It closes
    // when changeState is called.
    Key(host::TypedKey::kEnter);
    EXPECT_EQ(m_observer.ok, 1);
    Key(host::TypedKey::kEscape);
    EXPECT_EQ(m_observer.cancel, 1);

    // Closing: what is typed meanwhile goes nowhere.
    m_keyboard.changeState(1);
    Type("Bo");
    EXPECT_EQ(Text(), "Anna");
}

TEST_F(SoftwareKeyboardTest, EveryKeyTypesACharacterANameKeepsAsItIs)
{
    animeshfiles::Stage stage{""}; // a texture manager for the name entry
    g_PHashTable.m_strings.clear();
    for (int page = 0; page < keys::kNumPages; ++page)
    {
        for (const keys::Key& key : keys::PageKeys(page))
        {
            // Keys of the other kinds, such as shift, have no character to test.
            if (key.kind != keys::Kind::kChar)
                continue;
            for (const char16_t character : {key.lower, key.upper})
            {
                // The euro key's U+20AC is handed to the entry as U+0404, two bytes in UTF-8
                // instead of three. The other characters go in unchanged.
                const std::string text = Utf8(std::u16string(1, character == 0x20AC ? 0x0404 : character));
                Frontend::TextEntry entry;
                // A fresh entry per character means that what GetName returns can only come from
                // this SetName. A character that was dropped or replaced would change the bytes.
                entry.SetName(reinterpret_cast<const unsigned char*>(text.c_str()));
                EXPECT_EQ(reinterpret_cast<const char*>(entry.GetName()), text) << "page " << page;
            }
        }
    }
}

TEST_F(SoftwareKeyboardTest, PointerAndCrossPadMoveTheFocusAndATypesThere)
{
    Open(u"");
    const std::vector<keys::Key>& letters = keys::PageKeys(0);
    // The first remote status only tells where the pointer rests.
    Remote(0.0f, 0.0f);
    const keys::Key& e = letters[2];
    // A key's x and y are its top left corner, so half its size is added to aim at the centre.
    Remote(e.x + e.w / 2, e.y + e.h / 2, host::kRemoteA);
    EXPECT_EQ(Text(), "e");

    // Right from the row's last key wraps to its first; down from the letters' last row reaches the special row.
    const int rowEnd = 9;
    Remote(e.x + e.w / 2, e.y + e.h / 2); // the pointer rests
    // The start index is read once: from "e", key 2, seven presses reach key 9. The pointer is
    // repeated at the same spot so that it does not pull the focus back, and each call counts as a
    // new press without a release between.
    for (int i = m_keyboard.FocusedKey(); i < rowEnd; ++i)
        Remote(e.x + e.w / 2, e.y + e.h / 2, host::kRemoteRight);
    EXPECT_EQ(m_keyboard.FocusedKey(), rowEnd);
    Remote(e.x + e.w / 2, e.y + e.h / 2, host::kRemoteRight);
    EXPECT_EQ(m_keyboard.FocusedKey(), 0);
    for (int row = 0; row < 3; ++row)
        Remote(e.x + e.w / 2, e.y + e.h / 2, host::kRemoteDown);
    EXPECT_EQ(letters[static_cast<size_t>(m_keyboard.FocusedKey())].kind, keys::Kind::kShift);
    // A on the shift key types nothing but makes the next letter a capital. The key above it is z,
    // hence "eZ".
    Remote(e.x + e.w / 2, e.y + e.h / 2, host::kRemoteA);
    Remote(e.x + e.w / 2, e.y + e.h / 2, host::kRemoteUp);
    Remote(e.x + e.w / 2, e.y + e.h / 2, host::kRemoteA);
    EXPECT_EQ(Text(), "eZ");

    // B deletes, + accepts.
    Remote(e.x + e.w / 2, e.y + e.h / 2, host::kRemoteB);
    EXPECT_EQ(Text(), "e");
    Remote(e.x + e.w / 2, e.y + e.h / 2, host::kRemotePlus);
    EXPECT_EQ(m_observer.ok, 1);
}

TEST(SoftwareKeyboardKeys, KeysStayInsideTheNarrowPictureAndNeverOverlap)
{
    for (int page = 0; page < keys::kNumPages; ++page)
    {
        const std::vector<keys::Key>& all = keys::PageKeys(page);
        ASSERT_EQ(all.size(), 36u);
        for (size_t i = 0; i < all.size(); ++i)
        {
            const keys::Key& a = all[i];
            // The bounds make a picture of 608 by 456 units around the origin, which is 4:3.
            EXPECT_GE(a.x, -304.0f);
            EXPECT_LE(a.x + a.w, 304.0f);
            EXPECT_GE(a.y, -228.0f);
            EXPECT_LE(a.y + a.h, 228.0f);
            // If one key covered another's centre, KeyAt would give a single index for a point
            // inside both, and the check would fail for one of them.
            EXPECT_EQ(keys::KeyAt(all, a.x + a.w / 2, a.y + a.h / 2), static_cast<int>(i));
        }
    }
}
}
