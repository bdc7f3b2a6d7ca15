// The front end's frame: when it pauses and resumes, what masks the pads, which controller it answers.
#include "FrontendFixture.h"

#include "host/clock/Clock.h"
#include "libs/vantoPad/PadManager.h"
#include "libs/vantoThreads/vtimer.h"
#include "main/audio/SoundInterface.h"
#include "main/memory/AssetMemory.h"
#include "support/host/SoundOutput.h"
#include "support/host/TestHost.h"

#include <gtest/gtest.h>

using Frontend::Screen;

namespace
{
class FrontendTest : public FrontendFixture
{
protected:
    void SetUp() override
    {
        FrontendFixture::SetUp();
        InitAssetMemory();
        m_mark = PlaceAssetMemoryWaterMark();
        Audio::SoundInterface::Instance().InitSound(); // pausing pauses the sound too
        m_screen = Add(new RecordingScreen("Menu", m_log));
        m_fe->m_screens.GoToScreen(m_screen);
        m_fe->m_screens.Update(0.0f);
        m_fe->m_pMessageBox = &m_box;
        m_log.clear();
    }
    void TearDown() override
    {
        m_fe->m_pMessageBox = nullptr;
        FrontendFixture::TearDown();
        Audio::SoundInterface::Instance().DestroySound();
        RestoreAssetMemoryWaterMark(m_mark);
    }
    int Count(const std::string& entry) const
    {
        return static_cast<int>(std::count(m_log.begin(), m_log.end(), entry));
    }

    SoundOutput m_output;
    uint32_t m_mark = 0;
    RecordingScreen* m_screen = nullptr;
    Frontend::MessageBox m_box;
};

TEST_F(FrontendTest, AMessageBoxPausesTheScreensUnlessItMayNot)
{
    struct Case
    {
        bool shown, forceNotPause;
        bool paused;
    };
    const Case kCases[] = {{false, false, false}, {true, false, true}, {true, true, false}, {false, false, false}};
    for (const Case& c : kCases)
    {
        m_box.m_bActive = c.shown;
        m_box.m_forceNotPause = c.forceNotPause;
        m_log.clear();
        FeFrame();
        FeFrame(); // a second frame changes nothing more
        EXPECT_EQ(m_fe->IsPaused(), c.paused) << c.shown << c.forceNotPause;
        // Paused, the screen stands still; running, it is updated.
        EXPECT_EQ(Count("Menu UpdateInput"), c.paused ? 0 : 2) << c.shown << c.forceNotPause;
    }
    // Each pause and resume reached every screen once.
    m_log.clear();
    m_box.m_bActive = true;
    m_box.m_forceNotPause = false;
    FeFrame();
    FeFrame();
    m_box.m_bActive = false;
    FeFrame();
    EXPECT_EQ(Count("Menu OnLostDevice"), 1);
    EXPECT_EQ(Count("Menu OnRestoreDevice"), 1);
}

TEST_F(FrontendTest, PauseAndResumeOnlyChangeWhatTheyMust)
{
    m_fe->Resume(); // running: nothing
    EXPECT_EQ(Count("Menu OnRestoreDevice"), 0);
    m_fe->m_initialised = false;
    m_fe->Pause(); // before Init has finished: nothing
    EXPECT_FALSE(m_fe->IsPaused());
    m_fe->m_initialised = true;
    m_fe->Pause();
    m_fe->Pause();
    EXPECT_TRUE(m_fe->IsPaused());
    EXPECT_EQ(Count("Menu OnLostDevice"), 1);
}

TEST_F(FrontendTest, AnActiveMessageBoxWithoutOptionsLeavesOnlyHome)
{
    auto* box = Add(new Frontend::MessageBox());
    box->SetScreenName("MemoryCard");
    m_fe->m_screens.GoToScreen(box);
    m_fe->m_screens.Update(0.0f);
    struct Case
    {
        bool shown;
        int options;
        uint32_t hold;
        int button;
        bool seen;
    };
    const Case kCases[] = {
        {true, 0, host::kRemoteA, vantoPad::Pad::kGo, false},
        {true, 0, host::kRemoteHome, vantoPad::Pad::kHome, true},
        {true, 2, host::kRemoteA, vantoPad::Pad::kGo, true},
        {true, 0, host::kRemoteA, vantoPad::Pad::kGo, false},
        // Closing the box lifts the mask although the screen stays.
        {false, 0, host::kRemoteA, vantoPad::Pad::kGo, true},
    };
    for (const Case& c : kCases)
    {
        box->m_bActive = c.shown;
        box->m_nOptions = c.options;
        FeFrame(); // the front end masks for the frames that follow
        Push(0, Remote(c.hold));
        Frame();
        EXPECT_EQ(PadAt(0).IsHeld(c.button), c.seen) << c.shown << " " << c.options << " " << c.button;
        Push(0, Remote());
        Frame();
    }
}

TEST_F(FrontendTest, TheControllerIsAlwaysTheFirstPad)
{
    EXPECT_EQ(m_fe->GetController(5), vantoPad::PadManager::GetPad(0));
    EXPECT_EQ(Frontend::GetController(), vantoPad::PadManager::GetPad(0));
}
}

namespace
{
// A page that writes down each press and release of Go and Back it reads.
class PressCountingScreen : public Frontend::Screen
{
public:
    explicit PressCountingScreen(const std::string& name)
    {
        SetScreenName(name);
        m_transitionOnTime = 0.5f;
    }
    void UpdateInput() override
    {
        vantoPad::Pad* pad = Frontend::GetController();
        if (pad->IsPressed(vantoPad::Pad::kGo))
            m_read.push_back(pad->WasGoPressedByKey() ? "Go by key pressed" : "Go pressed");
        if (pad->IsReleased(vantoPad::Pad::kGo))
            m_read.push_back("Go released");
        if (pad->IsReleased(vantoPad::Pad::kBack))
            m_read.push_back("Back released");
    }
    std::vector<std::string> m_read;
};
}

// A key or click made while a page comes on is taken once, when the page takes input, and as it was made; a press
// something else read (the main menu over the title) or a script made is not taken again.
TEST_F(FrontendTest, PressesMadeWhileAPageComesOnAreTakenOnceItIsOn)
{
    struct Case
    {
        const char* what;
        uint32_t hold;
        bool byKey;
        bool scripted;
        bool mainMenu;
        std::vector<std::string> read;
    };
    const Case kCases[] = {
        {"Enter", host::kRemoteA, true, false, false, {"Go by key pressed", "Go released"}},
        {"a click", host::kRemoteA, false, false, false, {"Go pressed", "Go released"}},
        {"Esc", host::kRemoteB, true, false, false, {"Back released"}},
        {"a script's A", 0, false, true, false, {}},
        {"Enter read by the main menu", host::kRemoteA, true, false, true, {}},
    };
    // A clock of the test's own gives the frames their time.
    testhost::RestartClock();
    ResetTimerForTests();
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.what);
        auto* page = Add(new PressCountingScreen(c.what));
        m_store.m_mainMenuActive = c.mainMenu;
        m_fe->m_screens.GoToScreen(page);
        const auto frame = [&](uint32_t hold) {
            host::KPADStatus status = Remote(hold);
            status.a_by_key = c.byKey && hold != 0 ? 1 : 0;
            host::Clock().AdvanceMicroseconds(16667);
            TickTimer();
            Push(0, status);
            Frame();
            m_fe->Update();
        };
        frame(0);
        ASSERT_NE(page->GetScreenState(), Screen::Screen_Active);
        if (c.scripted)
            PadAt(0).SetPressed(vantoPad::Pad::kGo);
        frame(c.hold);
        frame(0);
        for (int i = 0; i < 60; ++i)
            frame(0);
        ASSERT_EQ(page->GetScreenState(), Screen::Screen_Active);
        EXPECT_EQ(page->m_read, c.read);
    }
    m_store.m_mainMenuActive = false;
    testhost::RestartClock();
    ResetTimerForTests();
}
