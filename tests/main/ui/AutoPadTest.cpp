/*
 * Runs AutoPad on small Lua scripts and checks the buttons that reach pad 0, the text that is
 * typed and the cases that switch scripted input off. StartWith writes a script to a scratch disc
 * and starts it, InformOfEnterScreen selects a screen's sequence, and Play steps time and records
 * presses by frame. AutoPad's state is static, so loops over several scripts call Shutdown before
 * each one. Tests that point a global at a local object set it back to null before the object
 * dies.
 */
#include "main/ui/AutoPad.h"

#include "host/keyboard/TypedText.h"

#include "main/config/CMDLineHelper.h"
#include "main/frontend/Frontend.h"
#include "main/game/data/DataStore.h"

#include "support/host/TestHost.h"
#include "support/libs/PushedPads.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

using vantoPad::Pad;

namespace
{
constexpr float kStep = 0.25f; // exact in binary, so the pace is easy to count

struct Press
{
    int frame;
    int buttons;
    bool operator==(const Press& other) const { return frame == other.frame && buttons == other.buttons; }
};

// Lets a failed comparison print presses in readable form. It has to share Press's namespace to be
// found by the test library.
std::ostream& operator<<(std::ostream& out, const Press& press)
{
    return out << "{frame " << press.frame << ", buttons " << press.buttons << "}";
}

class AutoPadTest : public PushedPadsTest
{
protected:
    void SetUp() override
    {
        PushedPadsTest::SetUp();
        m_disc = std::string(testhost::ScratchDir()) + "/autopad-disc";
        std::filesystem::create_directories(m_disc + "/autotest");
        host::HostSettings settings = testhost::DefaultSettings();
        settings.discRoot = m_disc;
        // The disc root must be in force before a script is started, since script names are
        // relative to it.
        testhost::RestartSettings(settings);
        AutoPad::Shutdown();
        // Gives pad 0 a remote and one frame to be read, so that later presses have a pad to
        // arrive on.
        Push(0, Remote());
        Frame();
    }

    void TearDown() override
    {
        AutoPad::Shutdown();
        testhost::RestartSettings(testhost::DefaultSettings());
        PushedPadsTest::TearDown();
    }

    bool StartWith(const std::string& script, const std::string& name = "autotest/test.lua")
    {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before Start opens it.
        std::ofstream(m_disc + "/" + name) << script;
        return AutoPad::Start(name.c_str());
    }

    // Frames as the game runs them: scripted presses, then the pads are read.
    std::vector<Press> Play(int frames)
    {
        std::vector<Press> presses;
        // Frames are counted from 1 again in each call, even when a sequence carries on from the
        // call before.
        for (int frame = 1; frame <= frames; ++frame)
        {
            AutoPad::Update(kStep);
            Frame(kStep);
            int pressed = 0;
            // Covers bits 0 to 18. The value 524288 used in a script below is 1 << 19, so it could
            // not show up here as a button itself.
            for (int bit = 0; bit < 19; ++bit)
                if (PadAt(0).IsPressed(1 << bit))
                    pressed |= 1 << bit;
            if (pressed != 0)
                presses.push_back({frame, pressed});
        }
        return presses;
    }

    // The first button the screen's sequence presses.
    int FirstPressOn(const char* screen)
    {
        AutoPad::InformOfEnterScreen(screen);
        // Ten frames are 2.5 s: enough for the first press in frame 9, too few for a second in
        // frame 14. Without a press the answer is 0.
        std::vector<Press> presses = Play(10);
        return presses.empty() ? 0 : presses.front().buttons;
    }

    std::string m_disc;
};
}

TEST_F(AutoPadTest, SequencePlaysAtItsPaceWithPauses)
{
    // The -1 takes a turn without pressing: turns fall in frames 9, 14 and 19, and the middle one
    // stays empty. Playing on to frame 40 shows that the sequence does not start over.
    ASSERT_TRUE(StartWith("Title = { default = { 16, -1, 32 } }"));
    AutoPad::InformOfEnterScreen("Title");
    // Eight steps of 0.25 s make the first 2 s; after that a press every 1 s plus the frame that presses.
    EXPECT_EQ(Play(40), (std::vector<Press>{{9, Pad::kGo}, {19, Pad::kBack}}));
}

TEST_F(AutoPadTest, AStringIsTypedOnThePcKeyboardInItsTurn)
{
    // The doubled backslashes leave the escapes to Lua: \195\171 are the two UTF-8 bytes C3 AB,
    // and \27 is escape. The control characters become key entries of their own, splitting the
    // string into text, backspace and enter.
    ASSERT_TRUE(StartWith("Name = { default = { 'Zo\\195\\171\\b\\n', 16, 'late\\27' } }"));
    host::TypedText().BeginTyping();
    AutoPad::InformOfEnterScreen("Name");
    // The text takes a turn of its own and presses no button.
    EXPECT_EQ(Play(15), (std::vector<Press>{{14, Pad::kGo}}));
    const std::vector<host::TypedInput> typed = host::TypedText().Take();
    ASSERT_EQ(typed.size(), 3u);
    EXPECT_EQ(typed[0].text, "Zo\xC3\xAB");
    EXPECT_EQ(typed[1].key, host::TypedKey::kBackspace);
    EXPECT_EQ(typed[2].key, host::TypedKey::kEnter);
    // The third turn falls in frame 19, past the 15 frames played so far and within these ten.
    Play(10);
    const std::vector<host::TypedInput> late = host::TypedText().Take();
    ASSERT_EQ(late.size(), 2u);
    EXPECT_EQ(late[0].text, "late");
    EXPECT_EQ(late[1].key, host::TypedKey::kEscape);
    host::TypedText().EndTyping();
}

TEST_F(AutoPadTest, ScreenWithoutSequencePressesNothing)
{
    // Three ways to have nothing to play: no global of that name, a global that is no table, and
    // an empty sequence. None of them turns AutoPad off.
    ASSERT_TRUE(StartWith("Title = { 16 }\nOptions = 5\nEmpty = { default = {} }"));
    for (const char* screen : {"Missing", "Options", "Empty"})
    {
        AutoPad::InformOfEnterScreen(screen);
        EXPECT_TRUE(Play(20).empty()) << screen;
    }
    EXPECT_TRUE(AutoPad::IsActive());
    // A screen table's own array plays when it has no sub-tables.
    EXPECT_EQ(FirstPressOn("Title"), Pad::kGo);
}

TEST_F(AutoPadTest, NextNodeChoosesTheNextScreensSequence)
{
    ASSERT_TRUE(StartWith("A = { default = { 1, nextNode = 'second' } }\n"
                          "B = { second = { 2 }, default = { 4 } }\n"
                          "C = { default = { 8 } }\n"));
    EXPECT_EQ(FirstPressOn("A"), Pad::kUp);
    // A's nextNode picks 'second' in B, so 2 is pressed and not the default's 4.
    EXPECT_EQ(FirstPressOn("B"), Pad::kRight);
    // "second" is still wanted, and C has none: its default plays.
    EXPECT_EQ(FirstPressOn("C"), Pad::kLeft);
}

TEST_F(AutoPadTest, NextNodeListsAreWalkedOnePerVisit)
{
    const struct
    {
        const char* list;
        std::vector<int> expected;
    } cases[] = {
        {"{ 'a', 'b', 'c' }", {1, 2, 4, 4, 4}},
        {"{ 'a', 'loop' }", {1, 8, 1, 8}},
    };
    // In the first list the last name sticks once reached: a, b, c, c, c. In the second, the visit
    // that reaches 'loop' plays T's default, 8, and the one after starts again at 'a'.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.list);
        AutoPad::Shutdown();
        ASSERT_TRUE(StartWith(std::string("S = { default = { 16, nextNode = ") + c.list + " } }\n" +
                              "T = { a = { 1 }, b = { 2 }, c = { 4 }, default = { 8 } }\n"));
        std::vector<int> played;
        for (size_t visit = 0; visit < c.expected.size(); ++visit)
        {
            // The press itself is of no interest; entering S is what moves its list on by one
            // name.
            FirstPressOn("S");
            played.push_back(FirstPressOn("T"));
        }
        EXPECT_EQ(played, c.expected);
    }
}

TEST_F(AutoPadTest, RandomDirectionPressesOneDirection)
{
    ASSERT_TRUE(StartWith("Title = { default = { 524288, 524288, 524288, 524288, 524288, 524288, 524288, 524288 } }"));
    AutoPad::InformOfEnterScreen("Title");
    // Eight turns end in frame 9 + 7 * 5 = 44, well within the hundred.
    std::vector<Press> presses = Play(100);
    ASSERT_EQ(presses.size(), 8u);
    for (const Press& press : presses)
    {
        const int directions = Pad::kUp | Pad::kRight | Pad::kDown | Pad::kLeft;
        // No button outside the four directions, and below exactly one bit, so two directions are
        // never pressed together.
        EXPECT_EQ(press.buttons & ~directions, 0) << press;
        EXPECT_EQ(__builtin_popcount(press.buttons), 1) << press;
    }
}

TEST_F(AutoPadTest, MissingOrBrokenScriptLeavesItOff)
{
    // Each call fails for its own reason: no such file, a syntax error, an error raised while
    // running, and a path that leaves the disc.
    EXPECT_FALSE(AutoPad::Start("autotest/none.lua"));
    EXPECT_FALSE(AutoPad::IsActive());
    EXPECT_FALSE(StartWith("Title = { default = { 16 ", "autotest/broken.lua"));
    EXPECT_FALSE(StartWith("error('stop')", "autotest/raises.lua"));
    // The file is really written beside the disc folder, so the refusal is due to the path and not
    // to a missing file.
    EXPECT_FALSE(StartWith("Title = { 16 }", "../outside.lua"));
    EXPECT_FALSE(AutoPad::IsActive());
    AutoPad::InformOfEnterScreen("Title");
    EXPECT_TRUE(Play(20).empty());
}

// Lookups that fail, loop or allocate without end are logged and turn scripted input off; the program goes on.
TEST_F(AutoPadTest, ScriptWhoseLookupsMisbehaveTurnsItOff)
{
    // Each script loads without trouble, because it only installs a metatable. The fault comes
    // when a screen is entered and a missing key is looked up; in the last one, the 16 is there
    // but a key the table lacks never returns.
    const char* const kScripts[] = {
        "setmetatable(_G, { __index = error })",
        "setmetatable(_G, { __index = function() while true do end end })",
        "setmetatable(_G, { __index = function() local t = {} while true do t[#t + 1] = {} end end })",
        "Title = setmetatable({}, { __index = error })",
        "Title = { default = setmetatable({ 16 }, { __index = function() while true do end end }) }",
    };
    for (const char* script : kScripts)
    {
        SCOPED_TRACE(script);
        AutoPad::Shutdown();
        ASSERT_TRUE(StartWith(script));
        testing::internal::CaptureStdout();
        AutoPad::InformOfEnterScreen("Title");
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_NE(log.find("AutoPad: the script failed on screen 'Title', scripted input off"), std::string::npos)
            << log;
        EXPECT_FALSE(AutoPad::IsActive());
        EXPECT_TRUE(Play(20).empty());
        // Entering a further screen with scripted input off must still return normally.
        AutoPad::InformOfEnterScreen("Options");
    }
}

TEST_F(AutoPadTest, ScriptCannotReachTheSystem)
{
    // In Lua, `io and 1 or 16` gives 16 only when io is nil or false, so the presses of 16 and 32
    // show that neither library is there.
    ASSERT_TRUE(StartWith("Title = { default = { io and 1 or 16, os and 1 or 32 } }"));
    AutoPad::InformOfEnterScreen("Title");
    std::vector<Press> presses = Play(40);
    ASSERT_EQ(presses.size(), 2u);
    EXPECT_EQ(presses[0].buttons, Pad::kGo);
    EXPECT_EQ(presses[1].buttons, Pad::kBack);
}

TEST_F(AutoPadTest, RunsInCheatModeWhileActiveUnlessTheScriptJudgesTheMicrophones)
{
    const struct
    {
        const char* script;
        bool cheat;
    } cases[] = {
        {"Title = { 16 }", true},
        {"ScoreTheMicrophones = false", true},
        {"ScoreTheMicrophones = true\nTitle = { 16 }", false},
        // Only the script's own global counts, never what a metatable makes up.
        {"setmetatable(_G, { __index = function() return true end })", true},
    };
    DataStore store;
    g_pDataStore = &store;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.script);
        AutoPad::Shutdown();
        // Cleared for each case, so a value left by the last script cannot pass for this one's.
        store.maingame.m_cheatModeOn = false;
        AutoPad::Update(kStep);
        EXPECT_FALSE(store.maingame.m_cheatModeOn) << "off until a script runs";
        ASSERT_TRUE(StartWith(c.script));
        AutoPad::Update(kStep);
        EXPECT_EQ(store.maingame.m_cheatModeOn, c.cheat);
    }
    // The store is a local of this test, so the global must not keep pointing at it.
    g_pDataStore = nullptr;
}

// Programs without a command line take their script from the host.
TEST_F(AutoPadTest, TheHostSettingStartsAScript)
{
    std::ofstream(m_disc + "/autotest/host.lua") << "Title = { 16 }";
    // A script that exists, one that does not, and no setting; only the first may start.
    for (const char* script : {"autotest/host.lua", "autotest/none.lua", ""})
    {
        SCOPED_TRACE(script);
        AutoPad::Shutdown();
        // Starts from the current settings to keep the disc root that SetUp chose.
        host::HostSettings settings = host::Settings();
        settings.autoPlay = script;
        testhost::RestartSettings(settings);
        CMDLineHelper::Init(); // no command line
        AutoPad::Init();
        const bool runs = std::string(script) == "autotest/host.lua";
        EXPECT_EQ(AutoPad::IsActive(), runs);
        EXPECT_EQ(FirstPressOn("Title"), runs ? Pad::kGo : 0);
    }
}

TEST_F(AutoPadTest, PadRemovedCheckStaysAsItWasWhileScripted)
{
    Frontend::PadRemovedScreen padRemoved("PadRemoved");
    Frontend::Frontend frontend;
    frontend.m_padRemoved = &padRemoved;
    Frontend::g_FE = &frontend;
    for (bool checkBefore : {false, true})
    {
        SCOPED_TRACE(checkBefore ? "check on" : "check off");
        AutoPad::Shutdown();
        // Set before scripted input goes on, since the value at that moment is the one that must
        // hold while it is active.
        padRemoved.m_enabledPadCheck = checkBefore;
        AutoPad::SetActive(true);
        EXPECT_EQ(padRemoved.m_enabledPadCheck, checkBefore);
        frontend.EnablePadRemovedScreen(!checkBefore);
        EXPECT_EQ(padRemoved.m_enabledPadCheck, checkBefore) << "the front end's own requests are ignored";
        // Switching off leaves the check on in both cases, even where it was off before.
        AutoPad::SetActive(false);
        EXPECT_TRUE(padRemoved.m_enabledPadCheck);
    }
    Frontend::g_FE = nullptr;
}

TEST_F(AutoPadTest, ScriptCanKeepTheControllerCheckWorking)
{
    Frontend::PadRemovedScreen padRemoved("PadRemoved");
    Frontend::Frontend frontend;
    frontend.m_padRemoved = &padRemoved;
    Frontend::g_FE = &frontend;
    const struct
    {
        const char* script;
        bool kept;
    } kCases[] = {
        {"ControllerCheck = true\nGame = { 16 }", true},
        {"ControllerCheck = false\nGame = { 16 }", false},
        {"ControllerCheck = 'yes'\nGame = { 16 }", false},
        {"Game = { 16 }", false},
    };
    // Only the boolean true keeps the check: 'yes' counts as true in Lua's own conditions but not
    // here.
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.script);
        AutoPad::Shutdown();
        // Starts off, so that a true below can come only from the front end's request getting
        // through.
        padRemoved.m_enabledPadCheck = false;
        ASSERT_TRUE(StartWith(c.script));
        EXPECT_EQ(AutoPad::KeepsControllerCheck(), c.kept);
        frontend.EnablePadRemovedScreen(true);
        EXPECT_EQ(padRemoved.m_enabledPadCheck, c.kept) << "the front end switches the check on";
        // Entering a screen with a sequence must not switch it off behind the front end's back.
        AutoPad::InformOfEnterScreen("Game");
        EXPECT_EQ(padRemoved.m_enabledPadCheck, c.kept);
    }
    Frontend::g_FE = nullptr;
}
