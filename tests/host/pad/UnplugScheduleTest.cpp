/*
 * Checks the parsing of unplug times, written as spans of seconds, and their effect on the pad
 * service. A schedule set for one remote makes that remote read as missing inside a span, judged
 * by a clock the test moves by hand.
 */
#include "host/pad/PushedPadService.h"
#include "host/pad/UnplugSchedule.h"

#include <gtest/gtest.h>

namespace host
{
namespace
{
TEST(UnplugScheduleTest, ReadsSpansAndRefusesMalformedOnes)
{
    const struct
    {
        const char* text;
        // A single comma at the end is accepted, but an empty item between two commas is refused,
        // as are spans that are empty or run backwards. A refused text leaves no spans.
        bool ok;
        size_t spans;
    } kCases[] = {
        {"", true, 0},     {"2-3.5", true, 1},     {"2-3.5,8-9", true, 2}, {"3-2", false, 0},
        {"2-2", false, 0}, {"2", false, 0},        {"-3", false, 0},       {"a-3", false, 0},
        {"2-3,", true, 1}, {"2-3,,4-5", false, 0}, {"1e9-2e9", false, 0},  {"nan-3", false, 0},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.text);
        UnplugSchedule schedule;
        std::string error;
        EXPECT_EQ(ParseUnplugSchedule(c.text, schedule, error), c.ok);
        EXPECT_EQ(schedule.spans.size(), c.spans);
        EXPECT_EQ(error.empty(), c.ok);
    }
    UnplugSchedule schedule;
    std::string error;
    ASSERT_TRUE(ParseUnplugSchedule("2-3.5", schedule, error));
    // A span includes its start and excludes its end: 2-3.5 covers 2000000 up to 3499999
    // microseconds.
    EXPECT_FALSE(schedule.IsUnpluggedAt(1999999));
    EXPECT_TRUE(schedule.IsUnpluggedAt(2000000));
    EXPECT_TRUE(schedule.IsUnpluggedAt(3499999));
    EXPECT_FALSE(schedule.IsUnpluggedAt(3500000));
}

TEST(UnplugScheduleTest, RemoteReadsAsMissingOnlyWhileUnplugged)
{
    PushedPadService pads;
    pads.Start();
    uint64_t now = 0;
    UnplugSchedule schedule;
    std::string error;
    ASSERT_TRUE(ParseUnplugSchedule("1-2", schedule, error));
    pads.SetUnplugSchedule(0, schedule, [&now] { return now; });
    KPADStatus status{};
    status.hold = kRemoteA;
    for (uint64_t at : {500000u, 1000000u, 1999999u, 2000000u})
    {
        now = at;
        const bool unplugged = at >= 1000000 && at < 2000000;
        SCOPED_TRACE(at);
        // A pressed button is pushed even while the remote is unplugged, so a hold of 0 shows that
        // the schedule hides the input. The read still returns one status, with the error inside
        // it.
        pads.Push(0, status);
        pads.Push(1, status);
        KPADStatus read{};
        ASSERT_EQ(pads.Read(0, &read, 1), 1);
        EXPECT_EQ(read.wpad_err, unplugged ? kPadErrNoController : kPadErrNone);
        EXPECT_EQ(read.hold, unplugged ? 0u : static_cast<uint32_t>(kRemoteA));
        EXPECT_EQ(pads.Probe(0), unplugged ? kPadErrNoController : kPadErrNone);
        EXPECT_EQ(pads.Probe(1), kPadErrNone) << "the other remotes stay";
    }
    pads.Stop();
}
}
}
