/*
 * Runs the two logo screens frame by frame on a simulated clock, from VantoModeLogo through
 * OrmondLogo to a recording screen named MemoryCard. The screens get their videos from a test
 * video system, which records each request and keeps the newest video within reach. Tests then set
 * that video's finished or recovering flag, or hold remote buttons, and check which screen is
 * current. The video system must be installed before a logo is entered.
 */
#include "main/frontend/screens/intro/LogoScreens.h"

#include "../FrontendFixture.h"
#include "host/clock/Clock.h"
#include "host/pad/Kpad.h"
#include "libs/vantoThreads/vtimer.h"
#include "main/frontend/FrontendData.h"
#include "main/video/VideoSystem.h"
#include "support/host/TestEdition.h"
#include "support/main/ClockVideo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A logo video that ends, or stalls in a read error, when the test says so.
class LogoVideo : public ClockVideo
{
public:
    bool IsRecoveringFromError() override { return m_recovering; }
    bool m_recovering = false;
};

class LogoVideoSystem : public VideoSystem
{
public:
    void Init() override {}
    // AddVideo puts the video in the base class's list, where the tests look for it in slot 0.
    // m_last is not cleared when a screen removes its video, so after that it is fit only for
    // comparing pointers.
    Video* CreateVideo(const std::string& name, int flags, unsigned int) override
    {
        m_created.push_back(name);
        m_flags = flags;
        m_last = new LogoVideo();
        AddVideo(m_last);
        return m_last;
    }
    // Forwards to the other overload so that either way of asking is recorded alike; the last two
    // arguments play no part.
    Video* CreateVideo(const std::string& name, int flags, unsigned int, const unsigned int*) override
    {
        return CreateVideo(name, flags, 0u);
    }

    std::vector<std::string> m_created;
    int m_flags = 0;
    LogoVideo* m_last = nullptr;
};

class LogoScreensTest : public FrontendFixture
{
protected:
    void SetUp() override
    {
        FrontendFixture::SetUp();
        ResetTimerForTests();
        InitTimer();
        g_videoSystem = &m_videos;
        Add(new Frontend::VantoModeLogoScreen("VantoModeLogo"));
        Add(new Frontend::OrmondLogoScreen("OrmondLogo"));
        Add(new RecordingScreen("MemoryCard", m_log));
    }

    // The base fixture goes down first, while g_videoSystem is still set. The pointer is then
    // cleared because m_videos is a member and ends with the fixture.
    void TearDown() override
    {
        FrontendFixture::TearDown();
        m_videos.RemoveAllVideos();
        g_videoSystem = nullptr;
        ResetTimerForTests();
    }

    const std::string& Current() const { return m_fe->m_fedata.m_CurrentScreen; }

    // Enters the screen and runs frames until it is active (a logo has no transition, so one frame).
    void Enter(const char* name, uint32_t hold = 0)
    {
        m_fe->m_screens.GoToScreen(name);
        Frames(1, hold);
    }

    // Frames of a 60 Hz set: the screens count their time in frame steps.
    void Frames(int count, uint32_t hold = 0)
    {
        // 16667 microseconds is one sixtieth of a second, so 30 frames make half a second. The
        // clock moves before TickTimer, so the front end's frame sees the new time.
        for (int i = 0; i < count; ++i)
        {
            host::Clock().AdvanceMicroseconds(16667);
            TickTimer();
            FeFrame(hold);
        }
    }

    LogoVideoSystem m_videos;
};
}

TEST_F(LogoScreensTest, EachLogoPlaysItsVideoToTheEndAndHandsOnAlongTheBootRoad)
{
    Enter("VantoModeLogo");
    ASSERT_EQ(m_videos.m_created, std::vector<std::string>{"frontend/common/videos/vantoLogo/vantoLogo.vid"});
    EXPECT_EQ(m_videos.m_flags, 132) << "streamed, decoded on the video's own thread";
    EXPECT_TRUE(m_videos.m_last->m_playing);
    Frames(30);
    EXPECT_EQ(Current(), "VantoModeLogo") << "a playing video holds the screen";

    // Nothing ends a video by itself here; setting this flag stands for its last frame, and three
    // frames are enough for the hand-over.
    m_videos.m_last->m_finishedPlaying = true;
    Frames(3);
    EXPECT_EQ(Current(), "OrmondLogo");
    EXPECT_EQ(m_videos.m_videos[0], m_videos.m_last) << "the first logo's video was removed when it was left";
    ASSERT_EQ(m_videos.m_created.size(), 2u);
    EXPECT_EQ(m_videos.m_created[1], "frontend/common/videos/ormond/ormond.vid");

    m_videos.m_last->m_finishedPlaying = true;
    Frames(3);
    EXPECT_EQ(Current(), "MemoryCard");
    // MemoryCard creates no video, so the slot stays empty once the second logo has removed its
    // own.
    EXPECT_EQ(m_videos.m_videos[0], nullptr);
}

TEST_F(LogoScreensTest, AButtonHeldIntoTheScreenSkipsOnlyWhenLetGo)
{
    // Held into the developer's logo: nothing while it is held, the skip when it is let go.
    Frames(1, host::kRemoteA);
    // A was already down in the frame before, so the screen never sees it go from up to down while
    // it is showing.
    Enter("VantoModeLogo", host::kRemoteA);
    Frames(10, host::kRemoteA);
    EXPECT_EQ(Current(), "VantoModeLogo");
    Frames(4);
    EXPECT_EQ(Current(), "OrmondLogo");
    // Plus skips as well; another button does not.
    Frames(2);
    // B gets the same press and release as a skip would, so only the choice of button can explain
    // the screen staying.
    Frames(1, host::kRemoteB);
    Frames(3);
    EXPECT_EQ(Current(), "OrmondLogo");
    Frames(1, host::kRemotePlus);
    Frames(4);
    EXPECT_EQ(Current(), "MemoryCard");
}

TEST_F(LogoScreensTest, ASkipWaitsForAReadErrorToBeOverThenGoesWithoutAnotherPress)
{
    Enter("OrmondLogo");
    Frames(1);
    // The error is set before the press, so the skip is asked for while it cannot yet be carried
    // out.
    m_videos.m_last->m_recovering = true;
    Frames(1, host::kRemoteA);
    Frames(20);
    EXPECT_EQ(Current(), "OrmondLogo");
    // No button is touched from here on; the screen can only leave because it remembered the
    // earlier press.
    m_videos.m_last->m_recovering = false;
    Frames(4);
    EXPECT_EQ(Current(), "MemoryCard");
}

TEST_F(LogoScreensTest, TheNtscReleasePlaysEveryLogoToItsEnd)
{
    ScopedEdition ntsc(kNtscEdition);
    Enter("VantoModeLogo");
    // Both skip buttons are pressed and released with the same frames that suffice in the other
    // edition. The video is never marked finished, so a change of screen could only come from a
    // skip.
    for (uint32_t button : {static_cast<uint32_t>(host::kRemoteA), static_cast<uint32_t>(host::kRemotePlus)})
    {
        Frames(1, button);
        Frames(4);
    }
    EXPECT_EQ(Current(), "VantoModeLogo");
}
