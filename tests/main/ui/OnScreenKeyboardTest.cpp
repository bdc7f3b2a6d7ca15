// The name keyboard as the game uses it: the console's keyboard screen opened on a name, typed into, and read back
// in UTF-8 once it has closed, with everything it holds still while it is open.
#include "main/ui/OnScreenKeyboard.h"

#include "../frontend/FrontendFixture.h"

#include "host/keyboard/TypedText.h"
#include "main/frontend/messagebox/MessageBox.h"
#include "main/frontend/screens/wii/WiiSoftwareKeyboardScreen.h"
#include "main/frontend/screens/wii/WiiSoftwareKeyboardSound.h"
#include "main/ui/Cursor.h"
#include "support/host/TestHost.h"

#include <string>

using Frontend::WiiSoftwareKeyboardScreen;

namespace
{
// Holds one keyboard and steps it frame by frame. The waiting helpers give up after 60 frames, so
// a keyboard that never opens or closes fails the test instead of hanging it.
class OnScreenKeyboardTest : public FrontendFixture
{
protected:
    // What the player leaves in the field before closing the keyboard.
    void SetField(const std::u16string& text) { Screen().SetText(text.c_str()); }
    std::u16string Field() { return Screen().GetText(); }
    WiiSoftwareKeyboardScreen& Screen() { return m_keyboard.GetKeyboardScreen(); }

    // Each step pushes a connected remote with the given buttons held. The keyboard updates after
    // the frame, so it works on the status that was just taken in.
    void KeyboardFrame(uint32_t hold = 0)
    {
        Push(0, Remote(hold));
        Frame();
        m_keyboard.Update();
    }
    // Frames until the keyboard has opened or closed; false when it never did.
    bool WaitFor(int state)
    {
        for (int frame = 0; frame < 60; ++frame)
        {
            // The state is checked before a frame is run, so a state that is already reached costs
            // no frame.
            if (Screen().m_pKeyboardManager->getState().type == state)
                return true;
            KeyboardFrame();
        }
        return false;
    }
    // Waits for the screen to hide and then asks whether the input is finished. The text flag is
    // dropped here, so a test that needs it calls IsInputFinished again.
    bool Finished()
    {
        for (int frame = 0; frame < 60 && !Screen().m_hidden; ++frame)
            KeyboardFrame();
        bool hasText = false;
        return m_keyboard.IsInputFinished(hasText);
    }
    // One frame with the button held and one with it released, so that the next press starts from
    // a released button.
    void Press(uint32_t button)
    {
        KeyboardFrame(button);
        KeyboardFrame();
    }

    OnScreenKeyboardWii m_keyboard;
};
}

TEST_F(OnScreenKeyboardTest, ShowsTheNameWithTheEuroSign)
{
    ASSERT_TRUE(m_keyboard.Activate("Name", "", "5\xD0\x84 Bo"));
    // The bytes D0 84 are the UTF-8 form of U+0404, yet the field shows the euro sign U+20AC: the
    // name stores one character and the keyboard shows the other.
    EXPECT_EQ(Field(), u"5\u20AC Bo");
    bool hasText = false;
    EXPECT_FALSE(m_keyboard.IsInputFinished(hasText));

    // Already up: refused, and the field is left alone.
    EXPECT_FALSE(m_keyboard.Activate("Name", "", "Other"));
    EXPECT_EQ(Field(), u"5\u20AC Bo");
}

TEST_F(OnScreenKeyboardTest, AcceptedTextComesBackInUtf8)
{
    // The way back changes two characters: a percent sign becomes a hyphen, and the euro sign
    // becomes U+0404, stored as D0 84. The others convert plainly, with the surrogate pair of
    // U+1F600 giving four bytes. The second literal is split because the digits 12 would otherwise
    // be read as part of the hex escape.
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
        ASSERT_TRUE(m_keyboard.Activate("Name", "", ""));
        ASSERT_TRUE(WaitFor(textinput::State::kOpen));
        SetField(c.typed);
        // The plus button closes the keyboard and accepts the text, so the flag below comes back
        // true.
        Press(host::kRemotePlus);
        ASSERT_TRUE(Finished());
        bool hasText = false;
        m_keyboard.IsInputFinished(hasText);
        EXPECT_TRUE(hasText);
        char out[64];
        ASSERT_TRUE(m_keyboard.GetInput(out, sizeof(out)));
        EXPECT_EQ(std::string(out), c.expected);
    }
}

TEST_F(OnScreenKeyboardTest, CancelLeavesNoTextWhateverWasTyped)
{
    ASSERT_TRUE(m_keyboard.Activate("Name", "", "Anna"));
    ASSERT_TRUE(WaitFor(textinput::State::kOpen));
    // Typed text is only queued here; it reaches the field in the next keyboard frame, behind the
    // name that was already there.
    host::TypedText().PushText("Bo");
    KeyboardFrame();
    EXPECT_EQ(Field(), u"AnnaBo");
    host::TypedText().PushKey(host::TypedKey::kEscape);
    ASSERT_TRUE(Finished());
    // Starts as true, so that a false afterwards must have been written by the call.
    bool hasText = true;
    m_keyboard.IsInputFinished(hasText);
    EXPECT_FALSE(hasText);
}

TEST_F(OnScreenKeyboardTest, BrokenTextIsReported)
{
    // A bad initial text still opens the keyboard with what converted.
    ASSERT_TRUE(m_keyboard.Activate("Name", "",
                                    "Ab\xFF"
                                    "cd"));
    // The byte FF can't occur in UTF-8, so conversion stops there: "Ab" stays and "cd" is lost.
    EXPECT_EQ(Field(), u"Ab");

    // D83D is the first half of a surrogate pair and has no second half after it, so it has no
    // UTF-8 form.
    const char16_t lone[] = {u'x', 0xD83D, 0};
    SetField(lone);
    char out[8] = "old";
    EXPECT_FALSE(m_keyboard.GetInput(out, sizeof(out)));
    // A failed read still overwrites the buffer: the old content is gone, and the part before the
    // bad unit is there with its terminator.
    EXPECT_STREQ(out, "x");

    // No room for more than the terminator.
    SetField(u"Anna");
    EXPECT_FALSE(m_keyboard.GetInput(out, 1));
    EXPECT_STREQ(out, "");
}

TEST_F(OnScreenKeyboardTest, WhileOpenTheMenuBarHidesTheRemotesPointAndThePcKeyboardTypes)
{
    // The message box's cursor, which the keyboard hides while it is open, steers the first remote's pointer too.
    Frontend::MessageBox::m_cursor = new Cursor(new TextureRenderer(0), new TextureRenderer(0), 75.0f, 85.0f);
    // Both starting states are needed: opening turns the pointer on in either case, so only the
    // run that starts with it off shows that closing restores the old state and doesn't just leave
    // it on.
    for (const bool pointerBefore : {true, false})
    {
        // Has to be set before Activate, which switches the pointer on itself.
        PadAt(0).EnablePointer(pointerBefore);
        ASSERT_TRUE(m_keyboard.Activate("Name", "", "Anna"));
        EXPECT_FALSE(m_fe->m_fedata.m_tlm_draw);
        EXPECT_FALSE(m_fe->m_ShowCursor);
        EXPECT_TRUE(PadAt(0).IsPointerEnabled());
        EXPECT_TRUE(host::TypedText().IsTyping());

        ASSERT_TRUE(WaitFor(textinput::State::kOpen));
        host::TypedText().PushKey(host::TypedKey::kEnter);
        ASSERT_TRUE(Finished());
        EXPECT_TRUE(m_fe->m_fedata.m_tlm_draw);
        EXPECT_TRUE(m_fe->m_ShowCursor);
        EXPECT_EQ(PadAt(0).IsPointerEnabled(), pointerBefore) << "the pointer as it was before the keyboard";
        EXPECT_FALSE(host::TypedText().IsTyping());
    }
    delete Frontend::MessageBox::m_cursor;
    // The pointer is static and outlives this test, so it must not keep the address of the deleted
    // cursor.
    Frontend::MessageBox::m_cursor = nullptr;
}

TEST_F(OnScreenKeyboardTest, WithoutTheFirstRemoteItStillOpensAndClosesButTakesNoPresses)
{
    host::KPADStatus gone = Remote();
    gone.dev_type = host::kDeviceNone;
    gone.wpad_err = host::kPadErrNoController;
    ASSERT_TRUE(m_keyboard.Activate("Name", "", "Anna"));
    // Runs its own loop instead of WaitFor, because KeyboardFrame would push a connected remote.
    for (int frame = 0; frame < 30; ++frame)
    {
        Push(0, gone);
        Frame();
        m_keyboard.Update();
    }
    ASSERT_EQ(Screen().m_pKeyboardManager->getState().type, textinput::State::kOpen);
    Push(0, gone);
    Frame();
    // Stands in for a button press, which a missing remote can't give. The request is made and one
    // update run while the remote is still gone, since Finished pushes a connected one if it has
    // to wait.
    Frontend::g_softwareKeyboardCloseRequest = true;
    m_keyboard.Update();
    ASSERT_TRUE(Finished());
    EXPECT_EQ(Field(), u"Anna");
}

TEST(SoftwareKeyboardScreen, SetUpFollowsTheTelevisionAndTheConsoleLanguage)
{
    // The destination follows the television alone: 1 for NTSC, 2 for PAL and EURGB60. The
    // language follows the console's setting, as the two English rows show with 1 and 2 when the
    // television differs as well.
    const struct
    {
        host::TvFormat tv;
        unsigned char language;
        int keyboardLanguage; // -1: the keyboard's own
        int destination;
    } cases[] = {
        {host::kTvNtsc, host::kLangEnglish, 1, 1},   {host::kTvPal, host::kLangEnglish, 2, 2},
        {host::kTvEurgb60, host::kLangFrench, 3, 2}, {host::kTvNtsc, host::kLangSpanish, 6, 1},
        {host::kTvPal, host::kLangDutch, 7, 2},      {host::kTvNtsc, host::kLangJapanese, -1, 1},
    };
    for (const auto& c : cases)
    {
        host::HostSettings settings = testhost::DefaultSettings();
        settings.tvFormat = c.tv;
        settings.languageCode = c.language;
        // The settings have to be in place before the keyboard screen is built, because the checks
        // read what its construction chose.
        testhost::RestartSettings(settings);
        WiiSoftwareKeyboardScreen keyboard;
        EXPECT_EQ(keyboard.m_pKeyboardManager->Language(), c.keyboardLanguage) << int(c.language);
        EXPECT_EQ(keyboard.m_pKeyboardManager->Destination(), c.destination) << int(c.tv);
        // This is the text of a screen that nobody has activated yet.
        EXPECT_EQ(std::u16string(keyboard.GetText()), u"Default");
    }
    // Puts the default settings back, so that tests run later don't inherit the last case.
    testhost::RestartSettings(testhost::DefaultSettings());
}

TEST(SoftwareKeyboardScreen, KeyboardEventsPlayTheirOwnSounds)
{
    namespace se = textinput::sound;
    Frontend::MyEventObserver observer;
    WiiSoftwareKeyboardSound::GetInstance()->Initialize("");
    const struct
    {
        se::SE event;
        long sound; // -1: none
    } cases[] = {
        {se::SeSKBStartToOpen, 1},  {se::SePKKeyOnPoint, 5},    {se::SeIFInputChar, 11}, {se::SeIFCantPush, 7},
        {se::SeIFBackSpace, 8},     {se::SeIFCantBackSpace, 9}, {se::SeSWChangePage, 0}, {se::SeLWOpen, 17},
        {se::SeCPSetLowerCase, 19}, {se::SeTBChangeKeytop, 15}, {se::SeSKBClosed, -1},   {se::SeTest1, -1},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Frontend::KeyboardSoundFor(c.event), c.sound) << int(c.event);
        // An event without a sound has nothing to compare: the last started sound would still be
        // that of an earlier case.
        if (c.sound < 0)
            continue;
        // Sends the same event through the observer, so the mapping checked above is also checked
        // as the sound that really starts.
        observer.onSE(c.event);
        EXPECT_EQ(WiiSoftwareKeyboardSound::GetInstance()->LastStarted(), c.sound) << int(c.event);
    }
}
