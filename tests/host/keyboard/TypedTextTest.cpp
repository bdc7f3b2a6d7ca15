// Typing on the PC's keyboard for the software keyboard: which keys the typing takes from the remote, and what
// reaches the keyboard.
#include "host/keyboard/TypedText.h"

#include <gtest/gtest.h>

namespace
{
// Letters, digits, the keypad, space, Enter, Escape and Backspace are taken only between
// BeginTyping and EndTyping; arrows, Home and function keys are left alone even then.
TEST(TypedText, TypingTakesTheKeysThatTypeOrEditAndNothingElse)
{
    host::TypedTextService typing;
    const struct
    {
        SDL_Scancode key;
        bool taken;
    } cases[] = {
        {SDL_SCANCODE_H, true},      {SDL_SCANCODE_1, true},      {SDL_SCANCODE_SPACE, true},
        {SDL_SCANCODE_MINUS, true},  {SDL_SCANCODE_EQUALS, true}, {SDL_SCANCODE_KP_1, true},
        {SDL_SCANCODE_RETURN, true}, {SDL_SCANCODE_ESCAPE, true}, {SDL_SCANCODE_BACKSPACE, true},
        {SDL_SCANCODE_UP, false},    {SDL_SCANCODE_LEFT, false},  {SDL_SCANCODE_HOME, false},
        {SDL_SCANCODE_F5, false},    {SDL_SCANCODE_F10, false},
    };
    for (const auto& c : cases)
    {
        // One service runs through all the cases, so from the second on this also checks that the
        // last EndTyping gave the keys back.
        EXPECT_FALSE(typing.TakesKey(c.key)) << SDL_GetScancodeName(c.key) << " before typing";
        typing.BeginTyping();
        EXPECT_EQ(typing.TakesKey(c.key), c.taken) << SDL_GetScancodeName(c.key);
        typing.EndTyping();
    }
}

TEST(TypedText, OnlyWhatIsTypedWhileTypingArrivesInOrder)
{
    host::TypedTextService typing;
    typing.PushText("early");
    typing.BeginTyping();
    // The two escaped bytes are one accented letter in UTF-8; the text must arrive as a single
    // input with its bytes unchanged.
    typing.PushText("Zo\xC3\xAB");
    typing.PushKey(host::TypedKey::kBackspace);
    typing.PushText("");
    typing.PushKey(host::TypedKey::kNone);
    typing.PushKey(host::TypedKey::kEnter);
    const std::vector<host::TypedInput> taken = typing.Take();
    // Of the six pushes three arrive: "early" came before typing began, and the empty text and
    // kNone carry nothing.
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[0].text, "Zo\xC3\xAB");
    EXPECT_EQ(taken[1].key, host::TypedKey::kBackspace);
    EXPECT_EQ(taken[2].key, host::TypedKey::kEnter);
    EXPECT_TRUE(typing.Take().empty());

    // What was not taken before the keyboard closed is gone with it.
    typing.PushText("left over");
    typing.EndTyping();
    // Typing again before Take shows that the leftover does not reach the next session.
    typing.BeginTyping();
    EXPECT_TRUE(typing.Take().empty());
}
}
