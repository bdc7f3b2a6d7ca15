/*
 * Checks frame pacing by counting the retraces that pass on a test clock during one wait. The
 * waits work from two global counters, which each test sets by hand beforehand.
 */
#include "main/app/Trillo.h"

#include "host/clock/Clock.h"
#include "host/settings/Settings.h"
#include "support/host/TestHost.h"

#include <gtest/gtest.h>

#include <string>

TEST(PacingTest, RetracesWaitedPerFrame)
{
    // Half rate waits for two retraces on the 60 Hz formats. PAL stays at one, and so does the
    // home menu even when half rate is asked for.
    struct Case
    {
        bool homeMenu;
        bool render30;
        int tv;
        uint32_t retraces;
    } cases[] = {
        {false, false, host::kTvNtsc, 1}, {false, true, host::kTvNtsc, 2}, {false, true, host::kTvEurgb60, 2},
        {false, true, host::kTvMpal, 2},  {false, true, host::kTvPal, 1},  {true, true, host::kTvNtsc, 1},
        {true, false, host::kTvPal, 1},
    };
    for (const Case& c : cases)
    {
        // Restarting puts the retrace count back to 0, so the count after the call is the number
        // waited.
        testhost::RestartClock(c.tv == host::kTvPal ? 50 : 60);
        // The previous frame swapped at retrace 0 and this one starts right after it.
        g_lastVsyncCounter = 0;
        g_thisVSyncCount = 0;
        WaitForFrameRetrace(c.homeMenu, c.render30, c.tv);
        EXPECT_EQ(host::Clock().RetraceCount(), c.retraces)
            << "home " << c.homeMenu << " half " << c.render30 << " tv " << c.tv;
    }
}

// A target that cannot be reached must end in a warning after three retraces, not in an endless
// loop.
TEST(PacingTest, HalfRateWaitGivesUpAfterThreeRetraces)
{
    testhost::RestartClock(60);
    g_lastVsyncCounter = 10; // a count from the future: the pair can never be reached
    g_thisVSyncCount = 0;
    ::testing::internal::CaptureStdout();
    WaitForVSync30();
    std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(host::Clock().RetraceCount(), 3u);
    EXPECT_NE(log.find("Warning: got confused waiting for correct VSync.\n"), std::string::npos);
}

TEST(PacingTest, RetraceRateFollowsTheTelevisionFormat)
{
    host::HostSettings settings;
    struct Case
    {
        host::TvFormat tv;
        // Only PAL runs at 50; EURGB60 is a 60 Hz format.
        int rate;
    } cases[] = {{host::kTvNtsc, 60}, {host::kTvPal, 50}, {host::kTvMpal, 60}, {host::kTvEurgb60, 60}};
    for (const Case& c : cases)
    {
        settings.tvFormat = c.tv;
        EXPECT_EQ(settings.RetracesPerSecond(), c.rate) << c.tv;
    }
}
