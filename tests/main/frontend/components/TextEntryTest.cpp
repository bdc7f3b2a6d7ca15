// Player names through the name entry: what is kept of a typed name, what is refused, and the keyboard round trip.
#include "../FrontendFixture.h"

#include "host/keyboard/TypedText.h"
#include "main/frontend/components/TextEntry.h"
#include "main/frontend/screens/wii/WiiSoftwareKeyboardScreen.h"
#include "main/ui/OnScreenKeyboard.h"
#include "main/utils/ProfanityChecker.h"
#include "support/main/AnimeshFiles.h"
#include "support/main/SoundLog.h"

#include <gtest/gtest.h>

#include <cstring>

using Frontend::NameEntryItem;
using Frontend::TextEntry;

namespace
{
// The profanity table is global, so the one string added here is cleared again in TearDown before
// the base fixture goes down. That keeps the refused names fixed at "rude", matched whatever its
// case, and leaves nothing behind for later tests.
class TextEntryTest : public FrontendFixture
{
protected:
    void SetUp() override
    {
        FrontendFixture::SetUp();
        g_PHashTable.m_strings = {"rude"};
    }
    void TearDown() override
    {
        g_PHashTable.m_strings.clear();
        FrontendFixture::TearDown();
    }
    // The sample disc and a texture manager for the entry's arrows.
    animeshfiles::Stage m_stage{""};
    static std::string NameOf(TextEntry& entry) { return reinterpret_cast<const char*>(entry.GetName()); }
    static const unsigned char* Utf8(const char* text) { return reinterpret_cast<const unsigned char*>(text); }
};

TEST_F(TextEntryTest, TypedNamesAreTrimmedCutAndRefusedAsThePlayerWouldSeeThem)
{
    // A set rude flag means SetName is expected to play kSoundKeyRude. Empty and blank input count
    // as refused too, and a refused name leaves "-" in the entry.
    struct Case
    {
        const char* typed;
        const char* kept;
        bool rude;
    };
    // Limits count characters, not bytes: "Bartholomew!" has twelve and keeps its first eight,
    // while the four bytes of the emoji turn into a single "-".
    const Case kCases[] = {
        {"Anna", "Anna", false},
        {"   Anna   ", "Anna", false},
        {" Ann Lee", "Ann Lee", false},
        {"Bartholomew!", "Bartholo", false},  // eight characters stay
        {"Zo\xC3\xAB", "Zo\xC3\xAB", false},  // a letter the table has, two bytes long
        {"Jo\xF0\x9F\x8E\xA4", "Jo-", false}, // a microphone emoji the table lacks
        {"", "-", true},
        {"     ", "-", true},
        {"rude", "-", true},
        {"RUDE", "-", true},
    };
    for (const Case& c : kCases)
    {
        TextEntry entry;
        // The log has to exist before SetName, the call whose sound is checked; a new one per case
        // keeps sounds from carrying over.
        SoundLog log;
        entry.SetName(Utf8(c.typed));
        const std::vector<int> heard = log.Take();
        EXPECT_EQ(NameOf(entry), c.kept) << '"' << c.typed << '"';
        EXPECT_EQ(heard, c.rude ? std::vector<int>{Frontend::kSoundKeyRude} : std::vector<int>{}) << c.typed;
    }

    // The buffer is the name followed by zeros, nine characters' worth of four bytes.
    TextEntry entry;
    entry.SetName(Utf8("Al"));
    const unsigned char* name = entry.GetName();
    EXPECT_EQ(std::memcmp(name, "Al", 2), 0);
    // Nine times four is 36 bytes, so after the two letters of "Al" bytes 2 to 35 must be zero.
    for (int i = 2; i < 36; ++i)
        EXPECT_EQ(name[i], 0) << i;
}

TEST_F(TextEntryTest, TheKeyboardReplacesTheNameOnlyWhenThePlayerConfirms)
{
    auto& keyboard = static_cast<OnScreenKeyboardWii*>(GetOnScreenKeyboard())->GetKeyboardScreen();
    struct Case
    {
        const char* what;
        host::TypedKey closing;
        const char* name;
        bool taken;
    };
    const Case kCases[] = {
        {"confirmed", host::TypedKey::kEnter, "Mia", true},
        {"cancelled", host::TypedKey::kEscape, "Anna", false},
    };
    for (const Case& c : kCases)
    {
        NameEntryItem item;
        item.SetText(Utf8("Anna"));
        item.StartEnteringName();
        ASSERT_TRUE(item.m_enteringName);
        // Half a second of frames lets the keyboard finish opening; the assert below stops the
        // test if it has not.
        for (int frame = 0; frame < 30; ++frame)
        {
            FeFrame();
            item.Update(1.0f / 60.0f);
        }
        ASSERT_EQ(keyboard.m_pKeyboardManager->getState().type, textinput::State::kOpen) << c.what;
        // This changes the keyboard's text, not the item's, so the cancelled case has a "Mia" to
        // throw away while "Anna" stays.
        keyboard.SetText(u"Mia");
        host::TypedText().PushKey(c.closing);
        // The loop ends once the item stops entering a name. The cap of 30 frames turns a keyboard
        // that never closes into a failed check instead of an endless loop.
        for (int frame = 0; frame < 30 && item.m_enteringName; ++frame)
        {
            FeFrame();
            item.Update(1.0f / 60.0f);
        }
        EXPECT_FALSE(item.m_enteringName) << c.what;
        EXPECT_EQ(item.m_tookName, c.taken) << c.what;
        EXPECT_STREQ(reinterpret_cast<const char*>(item.GetText()), c.name) << c.what;
    }

    // A disabled item never opens the keyboard.
    NameEntryItem disabled;
    disabled.Disable();
    disabled.StartEnteringName();
    EXPECT_FALSE(disabled.m_enteringName);
    // Both cases above have closed the shared keyboard, so it would be visible here only if the
    // disabled item had opened it.
    EXPECT_TRUE(keyboard.m_hidden);
}
}
