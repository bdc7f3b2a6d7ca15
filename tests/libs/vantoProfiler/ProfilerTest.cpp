/*
 * Records CPU frames and segments on a clock the tests move by hand, then reads back the last
 * complete frame. Because time passes only through Wait, start and end times can be compared
 * exactly. A frame is opened, segments are started and ended inside it like a stack, and closing
 * the frame makes it the one LastCPUFrame returns.
 */
#include "libs/vantoProfiler/Profiler.h"

#include "host/clock/Clock.h"
#include "support/host/TestHost.h"

#include <gtest/gtest.h>

namespace
{
class ProfilerTest : public ::testing::Test
{
protected:
    // Restarting the clock makes it count from 0, which the absolute times in the first test rely
    // on.
    void SetUp() override
    {
        testhost::RestartClock();
        Profiler::Init(30);
    }
    void Wait(uint32_t micros) { host::Clock().AdvanceMicroseconds(micros); }
};
}

TEST_F(ProfilerTest, NestedSegmentsOfTheLastFrame)
{
    Wait(1000);
    Profiler::Start_CPU_Frame();
    Profiler::Start_CPU_Segment(0xE1E1E1FF);
    Wait(100);
    {
        Profiler::ScopedCPUSegment inner(0x00FFFF12);
        Wait(50);
    }
    Wait(10);
    Profiler::End_CPU_Segment();
    Profiler::End_CPU_Frame();

    // A frame being recorded does not disturb the complete one.
    Profiler::Start_CPU_Frame();
    Profiler::Start_CPU_Segment(0xFF0000FF);

    // Outer runs from 1000 to 1000 + 100 + 50 + 10 = 1160, and inner from 1100 to 1150. Times are
    // clock readings, not offsets from the frame's start.
    const Profiler::Info& frame = Profiler::LastCPUFrame();
    EXPECT_EQ(frame.frameStart, 1000u);
    ASSERT_EQ(frame.segmentIndex, 2);
    const Profiler::Segment& outer = frame.segmentList[0];
    const Profiler::Segment& inner = frame.segmentList[1];
    EXPECT_EQ(outer.startTime, 1000u);
    EXPECT_EQ(outer.endTime, 1160u);
    // The lowest byte of the colour is replaced by 0x80, whatever was passed in: FF here and 12
    // for the inner one.
    EXPECT_EQ(outer.color, 0xE1E1E180u);
    EXPECT_EQ(outer.stackLevel, 0);
    EXPECT_EQ(inner.startTime, 1100u);
    EXPECT_EQ(inner.endTime, 1150u);
    EXPECT_EQ(inner.color, 0x00FFFF80u);
    EXPECT_EQ(inner.stackLevel, 1);
    Profiler::End_CPU_Frame();
}

TEST_F(ProfilerTest, FrameEndClosesOpenSegments)
{
    Profiler::Start_CPU_Frame();
    Profiler::End_CPU_Segment(); // nothing open: nothing happens
    Profiler::Start_CPU_Segment(0x00FF00FF);
    Profiler::Start_CPU_Segment(0x0000FFFF);
    Wait(700);
    Profiler::End_CPU_Frame();
    const Profiler::Info& frame = Profiler::LastCPUFrame();
    ASSERT_EQ(frame.segmentIndex, 2);
    EXPECT_EQ(frame.stackp, 0);
    EXPECT_EQ(frame.segmentList[0].endTime, frame.frameStart + 700);
    EXPECT_EQ(frame.segmentList[1].endTime, frame.frameStart + 700);
}

TEST_F(ProfilerTest, SegmentsOutsideAFrameAreIgnored)
{
    Profiler::Start_CPU_Frame();
    Profiler::End_CPU_Frame();
    Profiler::Start_CPU_Segment(0xFF0000FF);
    Profiler::End_CPU_Segment();
    // A second, empty frame would show the stray segment if it had been kept for later.
    Profiler::Start_CPU_Frame();
    Profiler::End_CPU_Frame();
    EXPECT_EQ(Profiler::LastCPUFrame().segmentIndex, 0);
}

TEST_F(ProfilerTest, TooManySegmentsWarnAndAreDropped)
{
    Profiler::Start_CPU_Frame();
    // Each segment ends at once, so only the list fills up while the nesting stays one deep.
    for (int i = 0; i < Profiler::kMaxSegments; ++i)
    {
        Profiler::Start_CPU_Segment(0xFF0000FF);
        Profiler::End_CPU_Segment();
    }
    ::testing::internal::CaptureStdout();
    Profiler::Start_CPU_Segment(0x00FF00FF);
    Profiler::Start_CPU_Segment(0x00FF00FF);
    const std::string printed = ::testing::internal::GetCapturedStdout();
    Profiler::End_CPU_Frame();
    EXPECT_EQ(printed, "Warning: Too many calls to Start CPU Segment\n"
                       "Warning: Too many calls to Start CPU Segment\n");
    const Profiler::Info& frame = Profiler::LastCPUFrame();
    EXPECT_EQ(frame.segmentIndex, Profiler::kMaxSegments);
    // The last slot still has the colour from the loop, so the dropped segments did not overwrite
    // it.
    EXPECT_EQ(frame.segmentList[Profiler::kMaxSegments - 1].color, 0xFF000080u);
}

TEST_F(ProfilerTest, NestingTooDeepStopsTheDebugBuild)
{
    // The statement runs in a child process, so the frame it leaves open does not reach the other
    // tests. The loop's <= starts one segment more than may be nested.
    EXPECT_DEATH(
        {
            Profiler::Start_CPU_Frame();
            for (int i = 0; i <= Profiler::MAX_NESTED_SEGMENTS; ++i)
                Profiler::Start_CPU_Segment(0xFF0000FF);
        },
        "info->stackp < MAX_NESTED_SEGMENTS");
}
