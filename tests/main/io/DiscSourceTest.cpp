/*
 * Drives disc file reading against a test disc whose drive counts its reads and can be told to
 * fail or stay busy. Files are read whole, in parts and after seeks, through the game's file
 * helpers, a loader or a disc source used directly. Callbacks that are free functions write what
 * they receive to file-level lists, so a test has to clear those lists before the calls it wants
 * to check. The last test covers the lock that lets one file be open at a time.
 */
#include "libs/vantoDisk/AlignedBufferInputSource.h"
#include "libs/vantoDisk/Loader.h"
#include "libs/vantoDisk/WiiFileInputSource.h"

#include "host/clock/Clock.h"
#include "main/io/FileHelpers.h"
#include "main/io/GameFile.h"
#include "support/host/TestDisc.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

// Whole files arrive byte for byte through the 64 KiB read-ahead; the drive sees one read per started 64 KiB.
TEST(DiscSourceTest, WholeFilesReadInBlocksOfTheReadAhead)
{
    TestDisc disc("sizes");
    struct Case
    {
        size_t size;
        uint64_t driveReads;
    };
    // The sizes sit around the block limit: 65536 bytes fit one read and 65537 start a second.
    // 200000 bytes are three full blocks (196608) and 3392 bytes more, hence four reads, while an
    // empty file needs none.
    const Case cases[] = {{0, 0}, {31, 1}, {32, 1}, {65536, 1}, {65537, 2}, {200000, 4}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.size);
        const std::string name = "f" + std::to_string(c.size) + ".bin";
        disc.Write(name, PatternBytes(c.size));
        // The drive's counter runs on from case to case, so each case checks the difference.
        const uint64_t before = disc.Drive().ReadsStarted();
        std::string bytes;
        ASSERT_TRUE(ReadGameFile(name, bytes));
        EXPECT_EQ(bytes, PatternBytes(c.size));
        EXPECT_EQ(disc.Drive().ReadsStarted() - before, c.driveReads);
    }
}

// Asking for more than the file holds returns what there is instead of waiting for bytes that never come.
TEST(DiscSourceTest, ReadingPastTheEndReturnsWhatThereIs)
{
    TestDisc disc("eof");
    disc.Write("short.bin", PatternBytes(100));
    vantoDisk::Loader loader("short.bin");
    ASSERT_TRUE(loader.IsOpen());
    char buffer[300];
    EXPECT_EQ(loader.Read(buffer, sizeof(buffer)), 100u);
    EXPECT_EQ(loader.Read(buffer, sizeof(buffer)), 0u);
}

TEST(DiscSourceTest, SeeksInsideTheBufferNeedNoDriveAccess)
{
    TestDisc disc("seek");
    disc.Write("big.bin", PatternBytes(200000));
    vantoDisk::Loader loader("big.bin");
    vantoDisk::InputSource& source = loader.Source();
    char byte = 0;
    ASSERT_EQ(source.Read(&byte, 1), 1u);
    // Taken after the first byte is read, because that read is the one that fills the buffer from
    // the drive.
    const uint64_t reads = disc.Drive().ReadsStarted();

    // Seek counts from the current position, which the one-byte read left at 1, so this lands on
    // 1001, still inside the first 64 KiB.
    source.Seek(1000);
    EXPECT_EQ(disc.Drive().ReadsStarted(), reads);
    EXPECT_EQ(source.Pos(), 1001u);
    source.Read(&byte, 1);
    // The pattern holds n & 0xFF at offset n, so a wrong position shows up as a wrong byte: here
    // 1001 - 3 * 256 = 233.
    EXPECT_EQ(static_cast<uint8_t>(byte), 1001 & 0xFF);

    // Far ahead: the drive moves to the start of the 64 KiB block that holds the target.
    source.Seek(150000 - 1002);
    // The last read left the position at 1002, so 1002 + 148998 = 150000, in the block that starts
    // at 131072.
    EXPECT_EQ(source.Pos(), 150000u);
    EXPECT_EQ(source.Remaining(), 50000u);
    source.Read(&byte, 1);
    EXPECT_EQ(static_cast<uint8_t>(byte), 150000 & 0xFF);

    // Back again.
    source.Seek(-150001 + 70000);
    // The position was 150001 after the last read, so the seek ends at 70000, in an earlier block
    // than the one just used.
    source.Read(&byte, 1);
    EXPECT_EQ(static_cast<uint8_t>(byte), 70000 & 0xFF);
}

TEST(DiscSourceTest, MissingFileOpensNothingAndReadsNothing)
{
    TestDisc disc("missing");
    vantoDisk::Loader loader("nowhere.bin");
    EXPECT_FALSE(loader.IsOpen());
    char buffer[4];
    EXPECT_EQ(loader.Read(buffer, 4), 0u);
    std::string bytes;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(ReadGameFile("nowhere.bin", bytes));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("File not found: nowhere.bin"), std::string::npos);
    // A fresh capture keeps the message of the required read out of the check on the optional one.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(ReadOptionalGameFile("nowhere.bin", bytes));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "a file the game does without is missed quietly";
}

namespace
{
std::vector<std::pair<std::string, std::string>> s_askedFor;
// Notes the two parts, then hands the lookup on to the usual callback, so that GetSourceFor still
// gets a real source to return.
vantoDisk::InputSource& RecordingCallback(const std::string& drive, const std::string& file)
{
    s_askedFor.emplace_back(drive, file);
    return GetInputSourceFor(drive, file);
}
}

// The registry splits a path at its first "|" into the drive and the file part.
TEST(DiscSourceTest, PathsSplitIntoDriveAndFile)
{
    vantoDisk::RegisterInputSourceCallback(RecordingCallback);
    s_askedFor.clear();
    for (const char* path : {"cd|a/b.tex", "a/b.tex", "x|y|z", "|lead"})
        vantoDisk::GetSourceFor(path);
    // The callback stays registered beyond this test, so the usual one goes back before any
    // expectation is checked.
    vantoDisk::RegisterInputSourceCallback(GetInputSourceFor);
    // Later bars stay in the file part, as in "x|y|z". A path that starts with a bar has an empty
    // drive, the same as a path without one.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"cd", "a/b.tex"}, {"", "a/b.tex"}, {"x", "y|z"}, {"", "lead"}};
    EXPECT_EQ(s_askedFor, expected);
    EXPECT_EQ(vantoDisk::GetFilePart("cd|a/b.tex"), "a/b.tex");
    EXPECT_EQ(vantoDisk::FilenameFixup("a/b"), "/a/b");
    EXPECT_EQ(vantoDisk::FilenameFixup("/a/b"), "/a/b");
    EXPECT_EQ(vantoDisk::FilenameFixup("a"), "/a");
}

TEST(DiscSourceTest, DriveStatusesMapToErrors)
{
    // Statuses 3 and 12 have no error of their own and come out as kIOError_None, just like 0 and
    // 1.
    const std::pair<int32_t, vantoDisk::eIOError> cases[] = {
        {-1, vantoDisk::kIOError_Fatal},   {0, vantoDisk::kIOError_None},     {1, vantoDisk::kIOError_None},
        {2, vantoDisk::kIOError_TrayOpen}, {4, vantoDisk::kIOError_TrayOpen}, {6, vantoDisk::kIOError_WrongDisc},
        {11, vantoDisk::kIOError_Retry},   {3, vantoDisk::kIOError_None},     {12, vantoDisk::kIOError_None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vantoDisk::WiiToVantoDiskErrorConv(c.first), c.second) << c.first;
}

namespace
{
struct BusyCall
{
    bool first;
    bool last;
    // Host clock time of the call, compared with the start of the read to check the one-second
    // delay.
    uint64_t micros;
};
std::vector<BusyCall> s_busyCalls;
std::vector<vantoDisk::eIOError> s_errors;

void RecordBusy(float, bool first, bool last) { s_busyCalls.push_back({first, last, host::Clock().Microseconds()}); }
void RecordError(vantoDisk::eIOError err) { s_errors.push_back(err); }

// A disc source on its own, with recording callbacks.
struct RecordingSource
{
    // Empties both shared lists, so a new instance starts a new record and drops what an earlier
    // one left.
    RecordingSource()
    {
        s_busyCalls.clear();
        s_errors.clear();
        source.SetBusyCallback(RecordBusy);
        source.SetErrorCallback(RecordError);
    }
    vantoDisk::WiiFileInputSource source;
};
}

// A read that completes within a second shows nothing; one still busy after a second shows the busy screen from the
// first poll after that second until it completes.
TEST(DiscSourceTest, SlowReadsShowTheBusyScreenAfterOneSecond)
{
    TestDisc disc("slow");
    disc.Write("slow.bin", PatternBytes(64));
    RecordingSource r;
    char buffer[64];

    // Busy for 0.9 seconds, just under the limit, so the busy callback must not be called at all.
    disc.Drive().InjectFault({"slow.bin", host::kDiscBusy, 0, 0.9});
    ASSERT_TRUE(r.source.Open("slow.bin", false));
    EXPECT_EQ(r.source.Read(buffer, 64), 64u);
    r.source.Close();
    EXPECT_TRUE(s_busyCalls.empty());

    disc.Drive().InjectFault({"slow.bin", host::kDiscBusy, 0, 1.5});
    ASSERT_TRUE(r.source.Open("slow.bin", false));
    // Taken after Open, so that the second is measured from the start of the read alone.
    const uint64_t start = host::Clock().Microseconds();
    EXPECT_EQ(r.source.Read(buffer, 64), 64u);
    r.source.Close();
    ASSERT_GE(s_busyCalls.size(), 3u);
    EXPECT_TRUE(s_busyCalls.front().first);
    EXPECT_FALSE(s_busyCalls.front().last);
    EXPECT_GE(s_busyCalls.front().micros - start, 1000000u);
    // The first call may come at most one field late, since the limit is noticed at a poll and not
    // at the exact moment.
    EXPECT_LT(s_busyCalls.front().micros - start, 1000000u + host::Clock().FieldMicroseconds());
    // Leaves out the first and the last call, which carry the flags; those between must have
    // neither set.
    for (size_t i = 1; i + 1 < s_busyCalls.size(); ++i)
        EXPECT_FALSE(s_busyCalls[i].first || s_busyCalls[i].last);
    EXPECT_TRUE(s_busyCalls.back().last);
    EXPECT_FALSE(s_busyCalls.back().first);
    EXPECT_EQ(std::string(buffer, 64), PatternBytes(64));
}

// Drive errors reach the error callback on every poll until the drive recovers; the read then completes.
TEST(DiscSourceTest, DriveErrorsReachTheErrorCallbackEveryPoll)
{
    TestDisc disc("errors");
    disc.Write("e.bin", PatternBytes(40));
    struct Case
    {
        int32_t status;
        vantoDisk::eIOError error;
    };
    const Case cases[] = {{host::kDiscRetry, vantoDisk::kIOError_Retry},
                          {host::kDiscWaiting, vantoDisk::kIOError_TrayOpen},
                          {host::kDiscNoDisc, vantoDisk::kIOError_TrayOpen},
                          {host::kDiscWrongDisc, vantoDisk::kIOError_WrongDisc},
                          {host::kDiscFatalError, vantoDisk::kIOError_Fatal}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.status);
        RecordingSource r;
        ASSERT_TRUE(r.source.Open("e.bin", false));
        // Drops whatever was reported while the file was opened, so the list holds the polls of
        // the read alone.
        s_errors.clear();
        disc.Drive().InjectFault({"", c.status, 2, 0.0});
        char buffer[40];
        EXPECT_EQ(r.source.Read(buffer, 40), 40u);
        r.source.Close();
        // The fault lasts two polls, so the error is reported twice; the poll that finds the drive
        // recovered then reports kIOError_None.
        const std::vector<vantoDisk::eIOError> expected = {c.error, c.error, vantoDisk::kIOError_None};
        EXPECT_EQ(s_errors, expected);
        // Busy after an error shows the busy screen; a read done straight after the error shows nothing.
        EXPECT_TRUE(s_busyCalls.empty());
        EXPECT_EQ(std::string(buffer, 40), PatternBytes(40));
    }
}

// One file at a time: a second thread's open waits until the first file is closed.
TEST(DiscSourceTest, SecondOpenWaitsForTheFirstClose)
{
    TestDisc disc("lock");
    disc.Write("one.bin", "1");
    disc.Write("two.bin", "2");
    vantoDisk::WiiFileInputSource& source = *getGlobalInput();
    ASSERT_TRUE(source.Open("one.bin", false));
    // Atomic because this thread reads it while the other may be writing it.
    std::atomic<bool> opened{false};
    std::thread other([&] {
        vantoDisk::Loader loader("two.bin");
        opened = loader.IsOpen();
    });
    // Gives the other thread time to reach its open. If it starts late the flag is still false, so
    // timing alone cannot fail the check.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(opened.load());
    // Must come before the join: the other thread waits for this close, and joining first would
    // block both for good.
    source.Close();
    other.join();
    EXPECT_TRUE(opened.load());
}
