#include "host/disc/Dvd.h"

#include "support/host/TestDisc.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
void StoreResult(int result, void* block) { *static_cast<int*>(block) = result; }
}

// The reset path's disc check and the drive status follow a disc taken out and put back.
TEST(DvdTest, DiscCheckAndDriveStatusFollowTheTray)
{
    TestDisc disc("tray");
    int present = -1;
    DVDCheckDiskAsync(&present, StoreResult);
    EXPECT_EQ(present, 1);
    EXPECT_EQ(DVDGetDriveStatus(), host::kDiscReady);

    disc.Drive().SetDiscRemoved(true);
    DVDCheckDiskAsync(&present, StoreResult);
    EXPECT_EQ(present, 0);
    EXPECT_EQ(DVDGetDriveStatus(), host::kDiscNoDisc);

    disc.Drive().SetDiscRemoved(false);
    DVDCheckDiskAsync(&present, StoreResult);
    EXPECT_EQ(present, 1);
}

// The faults a whole-program run asks for in its settings: every kind, a path part, a length; anything malformed
// refuses the whole list.
TEST(DvdTest, FaultSettingsParseIntoFaults)
{
    struct Case
    {
        const char* text;
        bool ok;
        std::vector<host::DiscFault> faults;
    };
    const Case cases[] = {
        {"", true, {}},
        {"tray", true, {{"", host::kDiscWaiting, 1, 0.0}}},
        {"nodisc:90,wrongdisc@game/Config.lua:3",
         true,
         {{"", host::kDiscNoDisc, 90, 0.0}, {"game/Config.lua", host::kDiscWrongDisc, 3, 0.0}}},
        {"retry@songs/,fatal:2", true, {{"songs/", host::kDiscRetry, 1, 0.0}, {"", host::kDiscFatalError, 2, 0.0}}},
        {"slow@fonts:2.5", true, {{"fonts", host::kDiscBusy, 0, 2.5}}},
        {"eject", false, {}},
        {"retry:0", false, {}},
        {"retry:1.5", false, {}},
        {"slow:", false, {}},
        {"slow:x", false, {}},
        {"tray,bogus", false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        std::vector<host::DiscFault> faults = {{"kept", host::kDiscBusy, 0, 1.0}};
        ASSERT_EQ(host::ParseDiscFaults(c.text, &faults), c.ok);
        if (!c.ok)
        {
            EXPECT_EQ(faults.size(), 1u);
            continue;
        }
        ASSERT_EQ(faults.size(), c.faults.size());
        for (size_t i = 0; i < faults.size(); ++i)
        {
            EXPECT_EQ(faults[i].pathPart, c.faults[i].pathPart);
            EXPECT_EQ(faults[i].status, c.faults[i].status);
            EXPECT_EQ(faults[i].polls, c.faults[i].polls);
            EXPECT_EQ(faults[i].seconds, c.faults[i].seconds);
        }
    }
}

// A read delivers its part of the file whichever thread transfers it, and a read nobody waits for can be dropped.
TEST(DvdTest, ReadsArriveWhicheverThreadTransfersThem)
{
    TestDisc disc("reads");
    disc.Write("data/File.bin", PatternBytes(64));
    for (host::DiscService::Reads reads : {host::DiscService::Reads::kWorker, host::DiscService::Reads::kPollingThread})
    {
        host::DiscService drive(host::DiscService::Form::kReal, reads);
        const int32_t entry = drive.FindEntry("DATA/file.bin");
        ASSERT_GE(entry, 0);
        std::string bytes(8, 'x');
        const uint64_t read = drive.StartRead(entry, &bytes[0], 8, 60);
        int32_t transferred = -1;
        EXPECT_EQ(drive.PollRead(read, &transferred), host::kDiscReady);
        EXPECT_EQ(transferred, 4);
        EXPECT_EQ(bytes, PatternBytes(64).substr(60) + "xxxx");
        std::string dropped(4, 'x');
        drive.CancelRead(drive.StartRead(entry, &dropped[0], 4, 0));
        EXPECT_EQ(drive.ReadsStarted(), 2u);
    }
}

// A drive error outlasts a read given up on while it lasts: the polls it has left go to the next read of the file,
// as a drive still in error would answer it. A spent error, or a slow read given up on, leaves nothing behind.
TEST(DvdTest, ADriveErrorOutlastsTheReadThatGaveUpOnIt)
{
    TestDisc disc("outlasts");
    disc.Write("data/File.bin", PatternBytes(64));
    struct Case
    {
        host::DiscFault fault;
        int pollsAfter; // of the next read before it delivers
    };
    const Case cases[] = {
        {{"file.bin", host::kDiscNoDisc, 4, 0.0}, 3},
        {{"", host::kDiscRetry, 2, 0.0}, 1},
        {{"file.bin", host::kDiscWrongDisc, 1, 0.0}, 0},
        {{"file.bin", host::kDiscBusy, 0, 10.0}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fault.status);
        host::DiscService& drive = disc.Drive();
        drive.InjectFault(c.fault);
        const int32_t entry = drive.FindEntry("data/File.bin");
        std::string bytes(64, 'x');
        const uint64_t givenUp = drive.StartRead(entry, &bytes[0], 64, 0);
        int32_t transferred = -1;
        EXPECT_EQ(drive.PollRead(givenUp, &transferred), c.fault.status);
        drive.CancelRead(givenUp);

        const uint64_t next = drive.StartRead(entry, &bytes[0], 64, 0);
        int polls = 0;
        while (drive.PollRead(next, &transferred) != host::kDiscReady && polls < 10)
            ++polls;
        EXPECT_EQ(polls, c.pollsAfter);
        EXPECT_EQ(transferred, 64);
        EXPECT_EQ(bytes, PatternBytes(64));
        EXPECT_EQ(drive.PendingFaults(), 0u);
    }
}
