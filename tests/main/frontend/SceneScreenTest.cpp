// Scene screens: their worlds, animated meshes, enter and exit scripts, fade and the button-One rule.
#include "FrontendFixture.h"

#include "libs/vantoGlScene/NodeGroup.h"
#include "main/frontend/messagebox/MessageBox.h"
#include "main/frontend/screens/glScene_Screen.h"
#include "support/host/TestEdition.h"

#include <gtest/gtest.h>

using Frontend::glScene_Screen;
using Frontend::Screen;

namespace
{
// The page's group fades in on entry; its exit fades it out over `exitSeconds`.
std::string PageScript(float exitSeconds)
{
    // The commands are recorded under the names OnEnter and OnExit, by which the screen starts
    // them and the tests look them up. The length is written into the text as a decimal number,
    // 0.1f becoming 0.100000.
    return "CreateNodeGroup{ name = 'page', color = 0xFFFFFF00 }\nConnectChild{ parent = 'root', child = 'page' }\n"
           "StartScript{ name = 'OnEnter' }\nFadeIn{ node = 'page', duration = 0.1 }\nEndScript{}\n"
           "StartScript{ name = 'OnExit' }\nFadeOut{ node = 'page', duration = " +
           std::to_string(exitSeconds) + " }\nEndScript{}\n";
}

// Runs scene screens on small scripts installed by the test and steps the screen manager by hand,
// then reads the screen's state, its scene world and its menu fade. A page is made with Page,
// brought up with GoToScreen and left with TransitionTo or a button; FramesUntil counts how long a
// change takes. Step updates the screens alone, so tests that press buttons also have to push a
// remote status and call Frame before it.
class SceneScreenTest : public FrontendFixture
{
protected:
    // The scripts are installed before any page that names them is entered. A plain recording
    // screen called TitleScreen comes up first, which gives pages a screen to come from and a
    // target to leave for.
    void SetUp() override
    {
        FrontendFixture::SetUp();
        InstallScripts({{"scripts/page.lua", PageScript(0.1f)},
                        {"scripts/slowexit.lua", PageScript(2.0f)},
                        {"scripts/bare.lua", "CreateNodeGroup{ name = 'page' }\n"}});
        m_fe->m_screens.GoToScreen(Add(new RecordingScreen("TitleScreen", m_log)));
        Step();
    }

    // The transition times follow from the name, so a test that wants other times sets them on the
    // returned screen before going to it.
    glScene_Screen* Page(const std::string& name, const std::string& script = "scripts/page.lua")
    {
        glScene_Screen* screen = Add(new glScene_Screen(name, script));
        screen->SetAnimeshTransitionTimes();
        return screen;
    }
    void Step(float dt = 1.0f / 60.0f) { m_fe->m_screens.Update(dt); }
    // Frames until the screen is active; -1 after five seconds.
    int FramesUntil(Screen& screen, Screen::ScreenState state)
    {
        // The state is looked at after each step, so the lowest count is 1. 300 frames of 1/60 s
        // are the five seconds; the -1 after them fails the callers' checks for a count above
        // zero.
        for (int frame = 1; frame <= 300; ++frame)
        {
            Step();
            if (screen.GetScreenState() == state)
                return frame;
        }
        return -1;
    }
    // Null once the screen is hidden, as the world is dropped with it.
    glScene::World* WorldOf(glScene_Screen& s) { return s.m_worldHelper.m_world; }
};

TEST_F(SceneScreenTest, TransitionTimesAndAnimatedMeshesFollowTheScreensName)
{
    struct Case
    {
        const char* name;
        float on, off;
    };
    const Case kCases[] = {{"TitleScreen", 2.5f, 1.5f}, {"SongSelect", 0.3f, 0.3f}, {"OptionsMenu", 0.5f, 0.5f}};
    for (const Case& c : kCases)
    {
        // These screens are neither added to the manager nor entered: the times and mesh names
        // need the screen's name and no world.
        glScene_Screen screen(c.name, "scripts/page.lua");
        screen.SetAnimeshTransitionTimes();
        EXPECT_FLOAT_EQ(screen.m_transitionOnTime, c.on) << c.name;
        EXPECT_FLOAT_EQ(screen.m_transitionOffTime, c.off) << c.name;
    }
    glScene_Screen screen("Credits", "");
    EXPECT_STREQ(screen.GetAnimeshName(glScene_Screen::kInLeft), "animesh/frontend/Credits/Credits_inLeft.ams");
    EXPECT_STREQ(screen.GetAnimeshName(glScene_Screen::kOutLeft), "animesh/frontend/Credits/Credits_outLeft.ams");

    // Leaving with isLeft: the old page plays "_outRight", the new one comes on with "_inLeft"; and the mirror.
    struct Way
    {
        bool isLeft;
        const char* out;
        const char* in;
    };
    const Way kWays[] = {
        {true, "animesh animesh/frontend/A/A_outRight.ams", "animesh animesh/frontend/B/B_inLeft.ams"},
        {false, "animesh animesh/frontend/B/B_outLeft.ams", "animesh animesh/frontend/A/A_inRight.ams"}};
    glScene_Screen* a = Page("A");
    glScene_Screen* b = Page("B");
    m_fe->m_screens.GoToScreen(a);
    ASSERT_GT(FramesUntil(*a, Screen::Screen_Active), 0);
    for (const Way& way : kWays)
    {
        // The second way starts where the first ended: A leaves for B with isLeft, then B leaves
        // for A without it.
        glScene_Screen* from = m_fe->m_screens.GetActiveScreen() == a ? a : b;
        glScene_Screen* to = from == a ? b : a;
        from->TransitionTo(to->m_name, way.isLeft);
        EXPECT_EQ(std::string("animesh ") +
                      from->GetAnimeshName(way.isLeft ? glScene_Screen::kOutRight : glScene_Screen::kOutLeft),
                  way.out);
        // Waiting for the new page to be active lets the next pass find it as the active screen.
        ASSERT_GT(FramesUntil(*to, Screen::Screen_Active), 0);
        EXPECT_EQ(std::string("animesh ") +
                      to->GetAnimeshName(way.isLeft ? glScene_Screen::kInLeft : glScene_Screen::kInRight),
                  way.in);
    }
}

TEST_F(SceneScreenTest, EnterScriptsStartOnceInTheFrameThatPassesNineTenths)
{
    struct Case
    {
        float onTime;
        int startFrame; // the frame in which "background" and "OnEnter" start
    };
    // 0.5 s at 1/60 s a frame: 0.9 is passed by the 27th step; with no on-time, in the first frame.
    const Case kCases[] = {{0.5f, 27}, {0.3f, 17}, {0.0f, 1}};
    for (const Case& c : kCases)
    {
        // The start frame makes the names differ (Page27, Page17, Page1), so the pages can be told
        // apart in the manager.
        glScene_Screen* page = Page("Page" + std::to_string(c.startFrame));
        page->m_transitionOnTime = c.onTime;
        m_fe->m_screens.GoToScreen(page);
        int started = 0;
        int firstFrame = 0;
        // 60 frames are one second, enough for the longest on-time of 0.5 s and for the 0.1 s fade
        // that OnEnter then runs.
        for (int frame = 1; frame <= 60; ++frame)
        {
            Step();
            if (WorldOf(*page) && WorldOf(*page)->IsCommandRunning("OnEnter"))
            {
                started += firstFrame == 0 ? 1 : 0;
                // Keeps the first frame in which the command was seen running; later frames leave
                // it as it is.
                firstFrame = firstFrame == 0 ? frame : firstFrame;
            }
        }
        EXPECT_EQ(firstFrame, c.startFrame) << c.onTime;
        EXPECT_EQ(page->GetScreenState(), Screen::Screen_Active) << c.onTime;
        // The list of running commands holds pointers to the world's commands, so the command is
        // looked up by name and then counted by its address.
        const glScene::Command* onEnter = glScene::CmdListFindByName(WorldOf(*page)->m_commands, "OnEnter");
        EXPECT_EQ(
            std::count(WorldOf(*page)->m_runningCommands.begin(), WorldOf(*page)->m_runningCommands.end(), onEnter), 0)
            << "ran once and finished";
    }
}

TEST_F(SceneScreenTest, AnExitCommandLongerThanTheOffTimeHoldsTheHandOver)
{
    glScene_Screen* slow = Page("Slow", "scripts/slowexit.lua");
    glScene_Screen* next = Page("Next", "scripts/bare.lua");
    m_fe->m_screens.GoToScreen(slow);
    ASSERT_GT(FramesUntil(*slow, Screen::Screen_Active), 0);
    slow->TransitionTo("Next", false);
    // 0.5 s of clock, then the 2 s fade: the hand-over waits for the command.
    const int frames = FramesUntil(*next, Screen::Screen_TransitionOnLeft);
    // The 2 s fade takes 120 frames and the upper bound leaves six more. That is less than the 30
    // frames of the off-time, so the two overlap and the longer one decides.
    EXPECT_GE(frames, 120);
    EXPECT_LE(frames, 126);
    // The old page is already hidden when the new one starts to come on; the two transitions do
    // not overlap.
    EXPECT_EQ(slow->GetScreenState(), Screen::Screen_Hidden);
    EXPECT_EQ(WorldOf(*slow), nullptr) << "the world goes with the screen";

    // Without OnEnter/OnExit commands a page runs on its clock alone.
    next->TransitionTo("Slow", false);
    EXPECT_EQ(FramesUntil(*slow, Screen::Screen_TransitionOnLeft), 31);
}

TEST_F(SceneScreenTest, TheMenuFadeStepsATenthAFrame)
{
    glScene_Screen* page = Page("Page", "scripts/bare.lua");
    // With no on-time the page is active after one step, and that same step already makes the
    // first tenth of the fade.
    page->m_transitionOnTime = 0.0f;
    m_fe->m_screens.GoToScreen(page);
    Step(); // enters and ends its on-transition: no OnEnter command to wait for
    ASSERT_EQ(page->GetScreenState(), Screen::Screen_Active);
    EXPECT_FLOAT_EQ(page->m_globalMenuElementFade, 0.1f);
    float previous = page->m_globalMenuElementFade;
    for (int frame = 2; frame <= 10; ++frame)
    {
        // Odd frames last 0.1 s and even ones 0.001 s, yet the fade goes up a tenth in each and is
        // full after ten.
        Step(frame % 2 ? 0.1f : 0.001f); // the frame's length does not matter
        EXPECT_GT(page->m_globalMenuElementFade, previous);
        previous = page->m_globalMenuElementFade;
    }
    EXPECT_FLOAT_EQ(page->m_globalMenuElementFade, 1.0f);
    page->TransitionTo("TitleScreen", true);
    Step();
    // Leaving takes the fade down by the same tenth, from the first frame on.
    EXPECT_FLOAT_EQ(page->m_globalMenuElementFade, 0.9f);
}

TEST_F(SceneScreenTest, EnteringAgainStartsFromAFreshWorld)
{
    glScene_Screen* page = Page("Page");
    // Setting the state directly enters the screen and builds its world, with no manager and no
    // frame needed.
    page->SetScreenState(Screen::Screen_TransitionOnRight);
    glScene::World* first = WorldOf(*page);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(glScene::CmpListFindByName(first->m_components, "page"), nullptr);
    // The page's own script makes no node called "frame".
    EXPECT_NE(glScene::CmpListFindByName(first->m_components, "frame"), nullptr) << "the shared script ran first";
    page->OnEnter(); // entered again without leaving: replaced without complaint
    // The world is fetched again because entering replaced it; the pointer taken before must not
    // be used from here on.
    ASSERT_NE(WorldOf(*page), nullptr);
    EXPECT_EQ(glScene::CmpListFindByName(WorldOf(*page)->m_components, "page")->m_name, "page");
    page->SetScreenState(Screen::Screen_Hidden);
    EXPECT_EQ(WorldOf(*page), nullptr);
}

TEST_F(SceneScreenTest, ButtonOneLeavesForTheTitleAsksFirstOrDoesNothingByPage)
{
    enum Outcome
    {
        kLeaves,
        kStays, // asks first (no box yet) or ignores the button
    };
    struct Case
    {
        const char* page;
        bool editingName;
        // Whether the page is expected to ask for the button-One prompt to be drawn. SongSummary
        // and ScoreSummary do so although the button does not leave them at once.
        bool prompt;
        Outcome outcome;
    };
    const Case kCases[] = {
        {"SongSelect", false, true, kLeaves},   {"OptionsMenu", false, true, kLeaves},
        {"SongSummary", false, true, kStays},   {"ScoreSummary", false, true, kStays},
        {"WinnerScreen", false, false, kStays}, {"AttractMode", false, false, kStays},
        {"Credits", true, false, kStays},
    };
    for (const Case& c : kCases)
    {
        // A page is made if the manager does not know the name yet; otherwise the one already
        // there is used, so no name is added twice.
        glScene_Screen* page = m_fe->m_screens.FindScreen(c.page) ? nullptr : Page(c.page, "scripts/bare.lua");
        if (page == nullptr)
            page = static_cast<glScene_Screen*>(m_fe->m_screens.FindScreen(c.page));
        page->m_transitionOnTime = 0.0f;
        m_fe->m_screens.GoToScreen(page);
        Step();
        ASSERT_EQ(page->GetScreenState(), Screen::Screen_Active) << c.page;
        m_store.maingame.m_isNameBeingEdited = c.editingName;
        // Quick play starts on and the prompt starts off, so that leaving has a flag to clear and
        // the page has to set the prompt itself.
        m_store.maingame.m_isInQuickPlay = true;
        m_store.maingame.m_drawButtonOnePrompt = false;
        // The button acts on release, so it takes two frames: one with it held and one without. In
        // each, Frame takes in the remote before Step lets the page react.
        Push(0, Remote(host::kRemoteOne));
        Frame();
        Step();
        Push(0, Remote());
        Frame();
        Step(); // released this frame
        EXPECT_EQ(m_store.maingame.m_drawButtonOnePrompt, c.prompt) << c.page;
        if (c.outcome == kLeaves)
        {
            EXPECT_EQ(page->GetScreenState(), Screen::Screen_TransitionOffLeft) << c.page;
            EXPECT_EQ(m_fe->m_fedata.m_NextScreen, "TitleScreen") << c.page;
            EXPECT_FALSE(m_store.maingame.m_isInQuickPlay) << c.page;
            // The title has to be fully up before the next case goes to its page, or that page
            // would start in the middle of a transition.
            ASSERT_GT(FramesUntil(*m_fe->m_screens.FindScreen("TitleScreen"), Screen::Screen_Active), 0);
        }
        else
        {
            EXPECT_EQ(page->GetScreenState(), Screen::Screen_Active) << c.page;
            EXPECT_TRUE(m_store.maingame.m_isInQuickPlay) << c.page;
        }
    }
    // The question's Yes leaves; any other answer stays.
    glScene_Screen* summary = static_cast<glScene_Screen*>(m_fe->m_screens.FindScreen("SongSummary"));
    // Quick play is still on from the last case, which stayed on its page, so answer 2 has a flag
    // to leave alone.
    glScene_Screen::QuitMsgBoxCallback(summary, 2);
    EXPECT_TRUE(m_store.maingame.m_isInQuickPlay);
    // The last case left Credits active; the summary has to be the active page before answer 1 can
    // take it to the title.
    m_fe->m_screens.GoToScreen(summary);
    Step();
    Step();
    glScene_Screen::QuitMsgBoxCallback(summary, 1);
    EXPECT_FALSE(m_store.maingame.m_isInQuickPlay);
    EXPECT_EQ(m_fe->m_fedata.m_NextScreen, "TitleScreen");
}

// The NTSC release keeps the running totals' quit question up through a save that ends beneath it; no other page's
// question, and no other program's, asks for that.
TEST_F(SceneScreenTest, OnlyTheNtscRunningTotalsQuestionIsKeptUpThroughASave)
{
    Frontend::MessageBox box;
    // The front end is lent a box that lives on this test's stack, so the pointer is taken back at
    // the end, before the box goes.
    m_fe->m_pMessageBox = &box;
    const struct
    {
        const Edition* edition;
        const char* page;
        bool keptUp;
    } kCases[] = {
        {&kNtscEdition, "CumulativeScoreSummary", true},
        {&kNtscEdition, "ScoreSummary", false},
        {&kEuropeEdition, "CumulativeScoreSummary", false},
    };
    for (const auto& c : kCases)
    {
        ScopedEdition edition(*c.edition);
        // CumulativeScoreSummary comes up twice, under two editions; the second time the page made
        // by the first case is found and used again.
        glScene_Screen* page = static_cast<glScene_Screen*>(m_fe->m_screens.FindScreen(c.page));
        if (page == nullptr)
            page = Page(c.page, "scripts/bare.lua");
        page->m_transitionOnTime = 0.0f;
        m_fe->m_screens.GoToScreen(page);
        Step();
        // Pressing and then releasing the button makes the page put up its question.
        Push(0, Remote(host::kRemoteOne));
        Frame();
        Step();
        Push(0, Remote());
        Frame();
        Step();
        ASSERT_TRUE(box.IsActive()) << c.page;
        EXPECT_EQ(Frontend::MessageBox::m_preventDeactivate, c.keptUp) << c.edition->programName << " " << c.page;
        box.Deactivate();
        // The flag belongs to the class and not to one box, so a value left set would carry over
        // into the next case. Closing the box clears it.
        EXPECT_FALSE(Frontend::MessageBox::m_preventDeactivate);
        box.UpdateInput();
    }
    m_fe->m_pMessageBox = nullptr;
}

TEST_F(SceneScreenTest, ScriptsByNameIgnoreNamesTheWorldLacks)
{
    glScene_Screen* page = Page("Page", "scripts/slowexit.lua");
    // Entering the screen this way gives it a world at once, and no command is running in it yet.
    page->SetScreenState(Screen::Screen_TransitionOnRight);
    Frontend::ScreenWorldHelper& helper = page->m_worldHelper;
    glScene::World& world = *helper.m_world;

    // A name the world does not have starts nothing, reads as not running, and may be stopped
    // without effect.
    helper.RunGlSceneScript("NoSuchCommand");
    EXPECT_TRUE(world.m_runningCommands.empty());
    EXPECT_FALSE(helper.IsRunningScript("NoSuchCommand"));
    helper.StopGlSceneScript("NoSuchCommand");

    helper.RunGlSceneScript("OnExit");
    // One frame is far short of the script's 2 s fade, so the command is still running when it is
    // looked at.
    world.Update(1.0f / 60.0f);
    EXPECT_TRUE(helper.IsRunningScript("OnExit"));
    helper.StopGlSceneScript("OnExit");
    // Stopping takes the command off the running list at once, without another update of the
    // world.
    EXPECT_FALSE(helper.IsRunningScript("OnExit"));
    EXPECT_TRUE(world.m_runningCommands.empty());

    // Stopping everything finishes each running command where it would end: the page faded out.
    helper.RunGlSceneScript("OnEnter");
    // Both commands run on the same group. OnEnter would end with the page shown, so the zero
    // below means that OnExit's end was applied after it.
    helper.RunGlSceneScript("OnExit");
    helper.StopAllSceneScripts();
    // The lookup gives a general component, and the colour belongs to a node group. The cast is
    // null if the name is not found or is another kind of component.
    auto* group = dynamic_cast<glScene::NodeGroup*>(glScene::CmpListFindByName(world.m_components, "page"));
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->m_color[3], 0.0f);
}
}
