#include "main/ui/OnScreenKeyboard.h"

#include "support/libs/PushedPads.h"

#include <string>

namespace
{
class OnScreenKeyboardTest : public PushedPadsTest
{
protected:
    // What the player leaves in the field before closing the keyboard.
    void Type(const std::u16string& text) { m_keyboard.GetKeyboardScreen().SetText(text.c_str()); }
    std::u16string Field() { return m_keyboard.GetKeyboardScreen().GetText(); }

    void PressOnRemote1(uint32_t button)
    {
        Push(0, Remote(button));
        Frame();
        m_keyboard.Update();
        Push(0, Remote(0));
        Frame();
    }

    OnScreenKeyboardWii m_keyboard;
};
}

TEST_F(OnScreenKeyboardTest, ShowsTheNameWithTheEuroSign)
{
    ASSERT_TRUE(m_keyboard.Activate("Name", "", "5\xD0\x84 Bo"));
    EXPECT_EQ(Field(), u"5\u20AC Bo");
    bool hasText = false;
    EXPECT_FALSE(m_keyboard.IsInputFinished(hasText));

    // Already up: refused, and the field is left alone.
    EXPECT_FALSE(m_keyboard.Activate("Name", "", "Other"));
    EXPECT_EQ(Field(), u"5\u20AC Bo");
}

TEST_F(OnScreenKeyboardTest, TypedTextComesBackInUtf8)
{
    const struct
    {
        std::u16string typed;
        std::string expected;
    } cases[] = {
        {u"50%", "50-"},
        {u"\u20AC12", "\xD0\x84"
                      "12"},
        {u"\u00C9l\U0001F600", "\xC3\x89l\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases)
    {
        m_keyboard.DeActivate();
        ASSERT_TRUE(m_keyboard.Activate("Name", "", ""));
        Type(c.typed);
        PressOnRemote1(host::kRemoteA);
        bool hasText = false;
        ASSERT_TRUE(m_keyboard.IsInputFinished(hasText));
        EXPECT_TRUE(hasText);
        char out[64];
        ASSERT_TRUE(m_keyboard.GetInput(out, sizeof(out)));
        EXPECT_EQ(std::string(out), c.expected);
    }
}

TEST_F(OnScreenKeyboardTest, CancelLeavesNoText)
{
    ASSERT_TRUE(m_keyboard.Activate("Name", "", "Anna"));
    PressOnRemote1(host::kRemoteB);
    bool hasText = true;
    EXPECT_TRUE(m_keyboard.IsInputFinished(hasText));
    EXPECT_FALSE(hasText);
}

TEST_F(OnScreenKeyboardTest, BrokenTextIsReported)
{
    // A bad initial text still opens the keyboard with what converted.
    ASSERT_TRUE(m_keyboard.Activate("Name", "",
                                    "Ab\xFF"
                                    "cd"));
    EXPECT_EQ(Field(), u"Ab");

    const char16_t lone[] = {u'x', 0xD83D, 0};
    Type(lone);
    char out[8] = "old";
    EXPECT_FALSE(m_keyboard.GetInput(out, sizeof(out)));
    EXPECT_STREQ(out, "x");

    // No room for more than the terminator.
    Type(u"Anna");
    EXPECT_FALSE(m_keyboard.GetInput(out, 1));
    EXPECT_STREQ(out, "");
}
