// The screen lifecycle and the manager's switch: what runs, in which order and in which frame, from the outside.
#include "FrontendFixture.h"

#include "main/frontend/FrontendData.h"
#include "main/frontend/ScreenManager.h"

#include <gtest/gtest.h>

#include <algorithm>

using Frontend::Screen;

namespace
{
// Drives screens and the screen manager frame by frame and compares the hooks they run, written to
// a shared log by RecordingScreen, with the expected order. Some tests set a bare screen's state
// or clock directly. Others register screens by name with Add, queue one with GoToScreen or
// TransitionTo, and let Step carry out the switch. Data() is the record screens and manager share:
// it names the next, current and last screen and the side the next one enters from. The log keeps
// growing until TakeLog empties it, so a test drains it before the part it wants to check.
class ScreenTest : public FrontendFixture
{
protected:
    Frontend::FrontendData& Data() { return m_fe->m_fedata; }
    // One 60 Hz frame by default, so a 0.05 s transition moves by a third per step. Passing 0
    // still runs an update but leaves the transition clock alone.
    void Step(float dt = 1.0f / 60.0f) { m_fe->m_screens.Update(dt); }
    // Swapping with an empty vector both returns and clears the log, so the next check sees just
    // the hooks run since this call.
    std::vector<std::string> TakeLog()
    {
        std::vector<std::string> log;
        log.swap(m_log);
        return log;
    }
};

TEST_F(ScreenTest, TheTransitionClockMovesByElapsedOverDuration)
{
    struct Case
    {
        float time, elapsed, start;
        int direction;
        float pos;
        bool moving;
    };
    // The step is elapsed / time, signed by direction: 0.1 / 0.5 moves 0 to 0.2, while 0.95 would
    // reach 1.15 and is held at 1.
    const Case kCases[] = {
        {0.5f, 0.1f, 0.0f, +1, 0.2f, true},   {0.5f, 0.1f, 0.95f, +1, 1.0f, false}, // clamped at the end
        {0.5f, 0.1f, 1.0f, -1, 0.8f, true},   {0.5f, 0.1f, 0.1f, -1, 0.0f, false},
        {0.0f, 0.1f, 0.0f, +1, 1.0f, false},  {-1.0f, 0.1f, 1.0f, -1, 0.0f, false}, // no time: one update
        {0.5f, 0.0f, 0.0f, +1, 0.0f, true},   {0.5f, 0.0f, 1.0f, -1, 1.0f, true},   // a frame of no time moves nothing
        {0.5f, 0.25f, 0.5f, +1, 1.0f, false},
    };
    for (const Case& c : kCases)
    {
        RecordingScreen screen("S", m_log);
        screen.m_transitionPos = c.start;
        // The result is true until the clock reaches the end it is heading for. Standing at the
        // opposite end with no time elapsed therefore still counts as moving, and landing exactly
        // on 1 counts as finished.
        EXPECT_EQ(screen.UpdateTransition(c.elapsed, c.time, c.direction), c.moving)
            << c.time << " " << c.elapsed << " " << c.start;
        EXPECT_FLOAT_EQ(screen.GetTransitionPos(), c.pos) << c.time << " " << c.elapsed << " " << c.start;
    }
}

TEST_F(ScreenTest, EachStateRunsItsEntryActionsOnceInOrder)
{
    struct Case
    {
        Screen::ScreenState from, to;
        std::vector<std::string> hooks;
        float pos;
    };
    const Case kCases[] = {
        {Screen::Screen_Hidden, Screen::Screen_TransitionOnLeft, {"S OnEnter", "S AnimeshIn(left)"}, 0.0f},
        {Screen::Screen_Hidden, Screen::Screen_TransitionOnRight, {"S OnEnter", "S AnimeshIn(right)"}, 0.0f},
        {Screen::Screen_Active, Screen::Screen_TransitionOffLeft, {"S OnDeactive", "S AnimeshOut(left)"}, 1.0f},
        {Screen::Screen_Active, Screen::Screen_TransitionOffRight, {"S OnDeactive", "S AnimeshOut(right)"}, 1.0f},
        {Screen::Screen_TransitionOnLeft, Screen::Screen_Active, {"S EndAnimeshIn(left)", "S OnActive"}, 0.5f},
        {Screen::Screen_TransitionOnRight, Screen::Screen_Active, {"S EndAnimeshIn(right)", "S OnActive"}, 0.5f},
        {Screen::Screen_TransitionOffLeft, Screen::Screen_Hidden, {"S OnExit"}, 0.5f},
        {Screen::Screen_Active, Screen::Screen_Active, {}, 0.5f}, // the state it is in: nothing
    };
    for (const Case& c : kCases)
    {
        RecordingScreen screen("S", m_log);
        screen.m_screenState = c.from;
        // Half way is a value no entry action sets, so the check shows which states rewind the
        // clock (on to 0, off to 1) and which leave it at 0.5.
        screen.m_transitionPos = 0.5f;
        screen.SetScreenState(c.to);
        EXPECT_EQ(TakeLog(), c.hooks) << c.from << " -> " << c.to;
        EXPECT_FLOAT_EQ(screen.GetTransitionPos(), c.pos) << c.from << " -> " << c.to;
        EXPECT_EQ(screen.GetScreenState(), c.to);
        // Setting the current state again does nothing, so there is no previous state to check in
        // that case.
        if (c.from != c.to)
        {
            EXPECT_EQ(screen.m_prevScreenState, c.from);
        }
    }
}

TEST_F(ScreenTest, TransitionToNamesTheNextScreenAndItsSide)
{
    auto* a = Add(new RecordingScreen("A", m_log));
    Add(new RecordingScreen("TitleScreen", m_log));
    Add(new RecordingScreen("B", m_log));
    // Written directly rather than through SetScreenState, so no entry hooks run and the shared
    // record is still empty for the checks below.
    a->m_screenState = Screen::Screen_Active;

    a->TransitionTo("A", true); // its own name: nothing
    EXPECT_EQ(a->GetScreenState(), Screen::Screen_Active);
    EXPECT_TRUE(Data().m_NextScreen.empty());

    a->TransitionTo("TitleScreen", true);
    EXPECT_EQ(a->GetScreenState(), Screen::Screen_TransitionOffLeft);
    EXPECT_EQ(Data().m_NextScreen, "TitleScreen");
    EXPECT_FALSE(Data().m_nextScreenInLeft) << "going off left brings the next one on from the right";
    // The flag follows the target's name: "TitleScreen" raises it, and the later request for "B"
    // lowers it again.
    EXPECT_TRUE(a->m_exitToMainMenuScreen);

    // A second request while going off keeps the state but the last target wins.
    TakeLog();
    // The new side applies at once: the screen turns from going off left to going off right, and
    // the side for the next screen flips with it.
    a->TransitionTo("B", false);
    EXPECT_EQ(a->GetScreenState(), Screen::Screen_TransitionOffRight);
    EXPECT_EQ(Data().m_NextScreen, "B");
    EXPECT_TRUE(Data().m_nextScreenInLeft);
    EXPECT_FALSE(a->m_exitToMainMenuScreen);
}

TEST_F(ScreenTest, AnUnregisteredNameIsRefusedAndTheScreenStays)
{
    auto* a = Add(new RecordingScreen("A", m_log));
    a->m_screenState = Screen::Screen_Active;
    // The refusal shows up as printed text, so stdout is captured around the call. Only the quoted
    // name is looked for, which leaves the rest of the wording free to change.
    testing::internal::CaptureStdout();
    a->TransitionTo("Nowhere", false);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("\"Nowhere\""), std::string::npos) << printed;
    EXPECT_EQ(a->GetScreenState(), Screen::Screen_Active);
    EXPECT_TRUE(Data().m_NextScreen.empty());
    EXPECT_FALSE(m_fe->JumpToScreen("nowhere"));
}

TEST_F(ScreenTest, APopUpLeavesTheSharedRecordAloneAndHidesItself)
{
    RecordingScreen popup("PauseMenu", m_log);
    popup.m_PopUpScreen = true;
    // At 1/60 s a frame this runs out after about six updates, so the twenty below go well past
    // the end.
    popup.m_transitionOffTime = 0.1f;
    popup.SetScreenState(Screen::Screen_TransitionOnRight);
    popup.SetScreenState(Screen::Screen_Active);
    // This name is registered nowhere, yet the pop-up still starts to leave, unlike the ordinary
    // screen in the test above.
    popup.TransitionTo("Elsewhere", true);
    EXPECT_EQ(popup.GetScreenState(), Screen::Screen_TransitionOffLeft);
    EXPECT_TRUE(Data().m_NextScreen.empty());
    // The base update leaves a pop-up off at 0 for its owner; it never hides itself there.
    for (int i = 0; i < 20; ++i)
        popup.Update(1.0f / 60.0f);
    EXPECT_EQ(popup.GetScreenState(), Screen::Screen_TransitionOffLeft);
    EXPECT_FLOAT_EQ(popup.GetTransitionPos(), 0.0f);
    TakeLog();
    // This is the owner's call that completes the exit; the single OnExit in the log shows nothing
    // ran it earlier.
    popup.TransitionOffFinished();
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"PauseMenu OnExit"});
}

TEST_F(ScreenTest, AWholeHandOverRunsInOrderAndTheNewScreenUpdatesInTheSwitchFrame)
{
    auto* a = Add(new RecordingScreen("A", m_log));
    auto* b = Add(new RecordingScreen("B", m_log));
    // Three 60 Hz frames for each transition, which is what the frame counts below rest on.
    a->m_transitionOnTime = a->m_transitionOffTime = 0.05f;
    b->m_transitionOnTime = b->m_transitionOffTime = 0.05f;
    m_fe->m_screens.GoToScreen("A");
    Step();
    // GoToScreen just queues the screen; the hooks appear on the first Step, with no UpdateInput
    // in that switch frame.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"A OnEnter", "A AnimeshIn(right)"}));
    EXPECT_EQ(Data().m_CurrentScreen, "A");
    EXPECT_EQ(Data().m_LastScreen, "") << "the first switch has no previous screen";
    for (int i = 0; i < 3; ++i)
        Step();
    EXPECT_EQ(a->GetScreenState(), Screen::Screen_Active);
    TakeLog();

    a->TransitionTo("B", true);
    int frames = 0;
    // The cap of ten frames makes a switch that never comes fail the count below instead of
    // hanging the test.
    while (m_fe->m_screens.GetActiveScreen() != b && frames < 10)
    {
        Step();
        ++frames;
    }
    EXPECT_EQ(frames, 4) << "three frames off (0.05 s) queue B, the fourth switches";
    // B gets its transition times before A exits, and A exits before B enters. B comes in from the
    // right because A went off left.
    const std::vector<std::string> expected = {"A OnDeactive", "A AnimeshOut(left)", "B SetAnimeshTransitionTimes",
                                               "A OnExit",     "B OnEnter",          "B AnimeshIn(right)"};
    std::vector<std::string> log = TakeLog();
    // Input updates repeat with the number of frames, so they are dropped to leave the lifecycle
    // hooks alone in the comparison.
    log.erase(std::remove(log.begin(), log.end(), "A UpdateInput"), log.end());
    EXPECT_EQ(log, expected);
    EXPECT_EQ(b->GetScreenState(), Screen::Screen_TransitionOnRight);
    EXPECT_FLOAT_EQ(b->GetTransitionPos(), 1.0f / 60.0f / 0.05f) << "B's first update ran in the switch frame";
    EXPECT_EQ(Data().m_LastScreen, "A");
    EXPECT_EQ(Data().m_CurrentScreen, "B");
}

TEST_F(ScreenTest, TheManagerSwitchesOnlyToTheLastScreenAskedFor)
{
    auto* a = Add(new RecordingScreen("A", m_log));
    auto* b = Add(new RecordingScreen("B", m_log));
    auto* c = Add(new RecordingScreen("C", m_log));
    m_fe->m_screens.GoToScreen(a);
    Step();
    TakeLog();
    // Both requests land before the next update, so the second replaces the first and B is never
    // entered.
    m_fe->m_screens.GoToScreen(b);
    m_fe->m_screens.GoToScreen(c);
    Step();
    EXPECT_EQ(b->GetScreenState(), Screen::Screen_Hidden);
    EXPECT_EQ(m_fe->m_screens.GetActiveScreen(), c);

    // Asking for the active screen switches nothing.
    const Screen::ScreenState before = c->GetScreenState();
    TakeLog();
    m_fe->m_screens.GoToScreen(c);
    Step(0.0f);
    EXPECT_EQ(c->GetScreenState(), before);
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"C UpdateInput"});

    EXPECT_EQ(m_fe->m_screens.FindScreen("a"), nullptr) << "names match exactly";
    EXPECT_EQ(m_fe->m_screens.FindScreen("A"), a);
}

TEST_F(ScreenTest, LeavingAScreenClearsTheMenuTextsAndCallsItsExitCallback)
{
    // Static so that the lambda can count without a capture; it is reset because a static keeps
    // its value if the test is repeated in one process.
    static int s_calls = 0;
    s_calls = 0;
    RecordingScreen screen("S", m_log);
    screen.m_ExitCallback = [] { ++s_calls; };
    Data().m_tlm_title = "Options";
    Data().m_tlm_button[3] = "Back";
    screen.m_screenState = Screen::Screen_Active;
    screen.SetScreenState(Screen::Screen_Hidden);
    EXPECT_TRUE(Data().m_tlm_title.empty());
    EXPECT_TRUE(Data().m_tlm_button[3].empty());
    EXPECT_EQ(s_calls, 1);
}

TEST_F(ScreenTest, TransitionAlphaAndTheVideoResumeRequest)
{
    RecordingScreen screen("S", m_log);
    // Alpha is the part still to go, scaled to 255 and cut to a whole number: (1 - 0.5) * 255 =
    // 127.5 gives 127.
    const std::pair<float, unsigned int> kAlphas[] = {{0.0f, 255u}, {0.5f, 127u}, {1.0f, 0u}};
    for (const auto& a : kAlphas)
    {
        screen.m_transitionPos = a.first;
        EXPECT_EQ(screen.GetTransitionAlpha(), a.second) << a.first;
    }
    // Asked while hidden, the resume waits for the next active update; entering drops it.
    screen.ResumeAllVideos();
    screen.Update(0.1f);
    EXPECT_TRUE(screen.m_resumeVideos);
    screen.SetScreenState(Screen::Screen_TransitionOnRight);
    EXPECT_FALSE(screen.m_resumeVideos);
    screen.ResumeAllVideos();
    screen.SetScreenState(Screen::Screen_Active);
    // An update in the active state takes up the request and clears the flag, which the hidden
    // update above left set.
    screen.Update(0.1f);
    EXPECT_FALSE(screen.m_resumeVideos);
}
}
