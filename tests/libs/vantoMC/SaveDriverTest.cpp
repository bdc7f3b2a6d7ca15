/*
 * Runs whole save, load, delete and query operations through the fixture and checks the reported
 * result, the messages shown and the files left on disk. Faults are armed on the flash service
 * after any preparatory save, so that they strike the operation under test. The rule behind most
 * cases is that a failed save leaves the previous profile loadable, and that damaged data is told
 * apart from a refused access. The checksum and banner helpers are tested directly at the end.
 */
#include "SaveDriverFixture.h"

#include "libs/vantoMC/MCBanner.h"
#include "libs/vantoMC/MCChecksum.h"
#include "support/host/TestEdition.h"

#include <unistd.h>
#include <cerrno>

#include <fstream>
#include <iterator>

using namespace vantoMC;

namespace
{
// 262144 bytes; with the four checksum bytes behind it the stored file has 262148.
constexpr size_t kProfileSize = 0x40000;

std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& data)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

// The checksum is stored most significant byte first, whatever the byte order of the host.
uint32_t BigEndian32(const uint8_t* p) { return (uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }
}

// Covers both the files and the timing. Messages are stamped with the fixture's own clock, which
// advances after each Update, so differences between stamps are whole frames.
TEST_F(SaveDriverFixture, FirstSaveWritesProfileWithChecksumAndBannerAfterTheMessages)
{
    std::vector<uint8_t> profile = Pattern(kProfileSize);
    BeginSave(profile);
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(result, kMCError_None);

    std::vector<uint8_t> stored = ReadFile(FilePath("Tril2Profile"));
    ASSERT_EQ(stored.size(), 262148u);
    EXPECT_TRUE(std::equal(profile.begin(), profile.end(), stored.begin()));
    EXPECT_EQ(BigEndian32(&stored[kProfileSize]), CalcCRC32(profile.data(), static_cast<int>(kProfileSize)));
    // Eight icons of 4608 bytes, 36864 in all, on top of 24736 bytes for the rest.
    EXPECT_EQ(ReadFile(FilePath("banner.bin")).size(), 61600u);

    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front().msg, kMCMsg_Wii_Accessing);
    const Shown* saving = First(kMCMsg_Wii_Saving);
    const Shown* completed = First(kMCMsg_Wii_Save_Completed);
    ASSERT_TRUE(saving && completed);
    // The clock is a sum of 1/60 s floats, so the limit leaves room for rounding.
    EXPECT_GE(saving->time, 2.0f - 1e-3f) << "the accessing message stays 2 s";
    EXPECT_GE(completed->time - saving->time, 2.0f - 1e-3f);
    EXPECT_EQ(shown.back().msg, kMCMsg_None) << "the end closes the message";
}

TEST_F(SaveDriverFixture, SavedProfileLoadsBackAndADamagedOneIsNeverLoaded)
{
    std::vector<uint8_t> profile = Pattern(kProfileSize);
    BeginSave(profile);
    ASSERT_TRUE(RunToEnd());

    std::vector<uint8_t> loaded(kProfileSize);
    ended = false;
    BeginOneFileOp(kMCOp_Load, &loaded);
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(result, kMCError_None);
    EXPECT_EQ(loaded, profile);

    // The first and the last data byte, then one inside the checksum itself: damage to either part
    // must be noticed.
    for (size_t at : {size_t(0), kProfileSize - 1, kProfileSize + 2})
    {
        std::vector<uint8_t> damaged = ReadFile(FilePath("Tril2Profile"));
        damaged[at] ^= 0x40;
        WriteFile(FilePath("Tril2Profile"), damaged);
        ended = false;
        BeginOneFileOp(kMCOp_Load, &loaded);
        // Answer 0 keeps the damaged file; answer 1 would delete it.
        ASSERT_TRUE(RunToEnd(0));
        EXPECT_EQ(result, kMCError_Corrupt) << "byte " << at;
        EXPECT_TRUE(WasShown(kMCMsg_Wii_Load_Corrupt));
        // Repairs the byte, so that the next pass tests one damaged position and not two.
        damaged[at] ^= 0x40;
        WriteFile(FilePath("Tril2Profile"), damaged);
    }
}

// A file one byte short counts as damaged just as a wrong checksum does. Deleting it must leave
// the banner in place.
TEST_F(SaveDriverFixture, DeletingADamagedProfileRemovesOnlyIt)
{
    std::vector<uint8_t> profile = Pattern(kProfileSize);
    BeginSave(profile);
    ASSERT_TRUE(RunToEnd());
    std::vector<uint8_t> damaged = ReadFile(FilePath("Tril2Profile"));
    damaged.resize(damaged.size() - 1); // truncated
    WriteFile(FilePath("Tril2Profile"), damaged);

    std::vector<uint8_t> loaded(kProfileSize);
    ended = false;
    BeginOneFileOp(kMCOp_Load, &loaded);
    ASSERT_TRUE(RunToEnd(1)); // delete, then OK
    EXPECT_EQ(result, kMCError_Deleted);
    EXPECT_FALSE(std::filesystem::exists(FilePath("Tril2Profile")));
    EXPECT_TRUE(std::filesystem::exists(FilePath("banner.bin")));
}

// The second save stops after 1000 bytes. The first profile can only load back whole if the new
// data never replaced it before it was complete.
TEST_F(SaveDriverFixture, AWriteCutShortFailsAndLeavesThePreviousProfileWhole)
{
    std::vector<uint8_t> first = Pattern(kProfileSize);
    BeginSave(first);
    ASSERT_TRUE(RunToEnd());

    std::vector<uint8_t> second(kProfileSize, 0x5A);
    Nand().CutWriteAfter("Tril2Profile", 1000);
    ended = false;
    // Drops the first save's messages; its Save_Completed would otherwise make the check below
    // fail.
    shown.clear();
    BeginSave(second);
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(result, kMCError_NoSpace);
    EXPECT_TRUE(WasShown(kMCMsg_Wii_System_NoSpace));
    EXPECT_FALSE(WasShown(kMCMsg_Wii_Save_Completed));
    // The failed path must close its files too.
    EXPECT_EQ(Nand().OpenFileCount(), 0u);

    EXPECT_EQ(LoadProfile(kProfileSize), first);
    EXPECT_EQ(result, kMCError_None);
}

// Each case starts from an empty folder, saves a profile if it needs one, arms its fault and runs
// one operation. The outcome is compared as a pair, message and result, because the same error can
// come from different causes: a lack of space, of file entries or of a writable folder all end in
// kMCError_NoSpace.
TEST_F(SaveDriverFixture, EveryFailureShowsItsMessageAndReportsIt)
{
    using host::NandOp;
    // `choice` answers every message that has buttons, so it decides how a case ends: with the
    // same quota of 20, answer 0 gives kMCError_NoSpace and answer 1 gives kMCError_ExitApp.
    // `message` must have been shown at some point, not necessarily last.
    struct Case
    {
        const char* what;
        eMCOp op;
        bool savedBefore;
        std::function<void(host::NandService&)> fault;
        int choice;
        eMCMsg message;
        int messageData;
        eMCError error;
    } cases[] = {
        {"no space, continue", kMCOp_Save, false, [](host::NandService& n) { n.SetQuota(20, 64); }, 0,
         kMCMsg_Wii_NoSpacePlural, 3, kMCError_NoSpace},
        {"no space, system menu", kMCOp_Save, false, [](host::NandService& n) { n.SetQuota(20, 64); }, 1,
         kMCMsg_Wii_NoSpacePlural, 3, kMCError_ExitApp},
        {"no file entries", kMCOp_Save, false, [](host::NandService& n) { n.SetQuota(4096, 2); }, 0,
         kMCMsg_Wii_NoINodes, 0, kMCError_NoSpace},
        {"folder cannot be made", kMCOp_Save, false,
         [](host::NandService& n) { n.FailNextWithErrno(NandOp::kCreateDir, "", EACCES); }, 0,
         kMCMsg_Wii_System_NoSpace, 0, kMCError_NoSpace},
        {"write finds no blocks", kMCOp_Save, false,
         [](host::NandService& n) { n.FailNext(NandOp::kWrite, "Tril2Profile", NAND_RESULT_MAXBLOCKS); }, 0,
         kMCMsg_Wii_System_NoSpace, 0, kMCError_NoSpace},
        {"file system full at the check", kMCOp_Save, false,
         [](host::NandService& n) { n.SetFreeBytesProbe([](const std::string&) { return uint64_t(0); }); }, 0,
         kMCMsg_Wii_NoSpacePlural, 3, kMCError_NoSpace},
        // A refused read is no damage: nothing offers to delete the file.
        {"host refuses access while loading", kMCOp_Load, true,
         [](host::NandService& n) { n.FailNext(NandOp::kRead, "Tril2Profile", NAND_RESULT_ACCESS); }, 0,
         kMCMsg_Wii_Loading, 0, kMCError_Failed},
        {"host refuses to open the profile", kMCOp_Load, true,
         [](host::NandService& n) { n.FailNextWithErrno(NandOp::kOpen, "Tril2Profile", EACCES); }, 0,
         kMCMsg_Wii_Loading, 0, kMCError_Failed},
        {"busy twice, then fine", kMCOp_Save, false,
         [](host::NandService& n) { n.FailNext(NandOp::kOpen, "Tril2Profile", NAND_RESULT_BUSY, 2); }, 0,
         kMCMsg_Wii_Save_Completed, 0, kMCError_None},
        {"nothing saved yet", kMCOp_Load, false, [](host::NandService&) {}, 0, kMCMsg_Wii_Accessing, 0,
         kMCError_NoData},
        {"profile missing", kMCOp_Load, true,
         [](host::NandService& n) { n.FailNext(NandOp::kGetStatus, "Tril2Profile", NAND_RESULT_NOEXISTS); }, 0,
         kMCMsg_Wii_Load_NoData, 0, kMCError_NoData},
        {"unreadable data", kMCOp_Load, true,
         [](host::NandService& n) { n.FailNext(NandOp::kRead, "Tril2Profile", NAND_RESULT_ECC_CRIT); }, 0,
         kMCMsg_Wii_Load_Corrupt, 0, kMCError_Corrupt},
        {"exists: there", kMCOp_Exists, true, [](host::NandService&) {}, 0, kMCMsg_Wii_Accessing, 0, kMCError_None},
        {"delete what is not there", kMCOp_Delete, true,
         [](host::NandService& n) { n.FailNext(NandOp::kGetStatus, "Tril2Profile", NAND_RESULT_NOEXISTS); }, 0,
         kMCMsg_Wii_Delete_Completed, 0, kMCError_Deleted},
        {"delete refused by the host", kMCOp_Delete, true,
         [](host::NandService& n) { n.FailNextWithErrno(NandOp::kDelete, "Tril2Profile", EROFS); }, 0,
         kMCMsg_Wii_Deleting, 0, kMCError_Failed},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Folder, faults, quota and free space are all put back, since each of them can be changed
        // by the case before.
        std::filesystem::remove_all(root);
        Nand().ClearFaults();
        Nand().SetQuota(4096, 64);
        Nand().SetFreeBytesProbe([](const std::string&) { return UINT64_MAX; });
        std::vector<uint8_t> profile = Pattern(kProfileSize);
        if (c.savedBefore)
        {
            ended = false;
            BeginSave(profile);
            ASSERT_TRUE(RunToEnd());
        }
        // Armed after the preparatory save, which would otherwise use the fault up or fail on it.
        c.fault(Nand());
        shown.clear();
        ended = false;
        // Wipes the result of the preparatory save, so a kMCError_None below must come from the
        // tested operation.
        result = kMCError_Cancelled;
        if (c.op == kMCOp_Save)
            BeginSave(profile);
        else
            BeginOneFileOp(c.op, c.op == kMCOp_Load ? &profile : nullptr);
        // 600 frames are ten seconds, enough for the timed messages; an operation still waiting
        // after that counts as hung.
        EXPECT_TRUE(RunToEnd(c.choice, 600)) << "every operation ends";
        EXPECT_EQ(result, c.error);
        EXPECT_EQ(Nand().OpenFileCount(), 0u);
        const Shown* message = First(c.message);
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->data, c.messageData);
        // Returns the library to idle even when the operation did not end, so that one failed case
        // does not spoil the next.
        ResetLibrary();
    }
}

// Failures of the host's own file system. Permission bits do not stop root, so a test run as root meets the
// read-only folder and the file without read permission through the host's system-error injector; the full file system is real
// for everyone (a file-size limit on the process).
TEST_F(SaveDriverFixture, HostDiskFailuresEndInTheErrorPathWithTheirMessage)
{
    const bool root_user = ::geteuid() == 0;
    struct Case
    {
        const char* what;
        eMCOp op;
        // The faults capture the fixture and root_user by reference and run while both are alive.
        std::function<void()> fault;
        eMCMsg message;
        eMCError error;
    } cases[] = {
        {"read-only folder", kMCOp_Save,
         [&] {
             if (root_user)
                 Nand().FailNextWithErrno(host::NandOp::kClose, "", EROFS);
             else
                 std::filesystem::permissions(root,
                                              std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
         },
         kMCMsg_Wii_System_NoSpace, kMCError_NoSpace},
        {"full file system", kMCOp_Save, [&] { fileSizeLimit.emplace(100000); }, kMCMsg_Wii_System_NoSpace,
         kMCError_NoSpace},
        {"unreadable file", kMCOp_Load, [&] { Nand().FailNextWithErrno(host::NandOp::kOpen, "Tril2Profile", EIO); },
         kMCMsg_Wii_Load_Corrupt, kMCError_Corrupt},
        // Not damage: the caller is told the load failed and nothing offers to delete the file.
        {"file without read permission", kMCOp_Load,
         [&] {
             if (root_user)
                 Nand().FailNextWithErrno(host::NandOp::kOpen, "Tril2Profile", EACCES);
             else
                 std::filesystem::permissions(FilePath("Tril2Profile"), std::filesystem::perms::none);
         },
         kMCMsg_Wii_Loading, kMCError_Failed},
    };
    const std::vector<uint8_t> previous = Pattern(kProfileSize);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(root);
        // A copy, because BeginSave takes a buffer that is not const.
        std::vector<uint8_t> profile = previous;
        ended = false;
        BeginSave(profile);
        ASSERT_TRUE(RunToEnd());

        c.fault();
        // Different from the previous profile, so the load at the end shows which of the two
        // survived.
        std::vector<uint8_t> next(kProfileSize, 0x33);
        shown.clear();
        ended = false;
        if (c.op == kMCOp_Save)
            BeginSave(next);
        else
            BeginOneFileOp(kMCOp_Load, &next);
        bool finished = RunToEnd(0, 600);
        // Lifted as soon as the operation is over, before the test or its framework writes
        // anything more.
        fileSizeLimit.reset();
        // The permissions are restored without exceptions, as the error is ignored. The folder has
        // to be writable again for the next pass to clear it and the file readable for the load
        // below.
        std::error_code error;
        std::filesystem::permissions(root, std::filesystem::perms::owner_all, error);
        std::filesystem::permissions(FilePath("Tril2Profile"),
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, error);
        EXPECT_TRUE(finished);
        EXPECT_EQ(result, c.error);
        EXPECT_TRUE(WasShown(c.message));
        EXPECT_EQ(Nand().OpenFileCount(), 0u);

        // Runs for the load cases too: once the fault is gone, the profile they could not read
        // must be intact.
        EXPECT_EQ(LoadProfile(kProfileSize), previous);
        EXPECT_EQ(result, kMCError_None) << "the previous profile stays loadable";
    }
}

// Three data files use up the list, leaving no place for the banner a save needs. BeginMCOp itself
// refuses, without a single Update, and before anything is written. Both editions must behave the
// same.
TEST_F(SaveDriverFixture, ASaveWhoseFileListHasNoRoomForTheBannerIsRefused)
{
    for (const Edition* edition : {&kDebugEdition, &kNtscEdition})
    {
        SCOPED_TRACE(edition->programName);
        // The edition is in force for this pass alone.
        ScopedEdition program(*edition);
        std::vector<uint8_t> profile = Pattern(64);
        ended = false;
        result = kMCError_Cancelled;
        vantoMC::NewMCOp(kMCOp_Save, home, OnResult, nullptr);
        for (const char* name : {"A", "B", "C"})
            vantoMC::AddFileToMCOp(name, kMCFile_Data, profile.data(), static_cast<int>(profile.size()));
        vantoMC::BeginMCOp();
        EXPECT_TRUE(ended) << "the operation's own callback hears of it";
        EXPECT_EQ(result, kMCError_Failed);
        // Back in the end state, the library can take the next operation, which the second pass
        // relies on.
        EXPECT_EQ(vantoMC::CurrentOp().state, kMC_End);
        // SetUp removed the folder, so its absence shows that the memory was not touched.
        EXPECT_FALSE(std::filesystem::exists(root));
    }
}

// The caller hears of the damage while the message is up, and some frames later the program exits.
// RunToEnd would run straight into that exit, so the frames are counted here by hand.
TEST_F(SaveDriverFixture, CorruptFileSystemIsReportedThenStopsTheProgram)
{
    std::vector<uint8_t> profile = Pattern(kProfileSize);
    BeginSave(profile);
    ASSERT_TRUE(RunToEnd());
    Nand().FailNext(host::NandOp::kGetStatus, "", NAND_RESULT_CORRUPT);
    ended = false;
    BeginSave(profile);
    // Stops at the frame in which the message appears; 600 frames bound the wait.
    for (int i = 0; i < 600 && !WasShown(kMCMsg_Wii_System_Corrupt); ++i)
        vantoMC::Update(kFrame);
    EXPECT_EQ(result, kMCError_SystemCorrupt) << "the caller hears of it at once";
    // Four more frames must pass without an exit; the fifth, below, is the one that ends the
    // program.
    for (int i = 0; i < 4; ++i)
        vantoMC::Update(kFrame);
    // The exit happens in a child process, so the test itself goes on to TearDown.
    EXPECT_EXIT(vantoMC::Update(kFrame), ::testing::ExitedWithCode(host::kExitStatusFatal), "System Memory Corrupt!");
}

namespace
{
eMCError lastQueryError = kMCError_Cancelled;
// -1 tells a reported 0 from no report at all.
int lastQueryData = -1;
// The fixture's own callback drops the data value, which the queries have to check.
void OnResultForTest(void*, eMCError error, int data)
{
    lastQueryError = error;
    lastQueryData = data;
}
}

// A size or space query reports its result inside BeginMCOp, so no frames are run. It succeeds
// with a value of 0 and creates no folder.
TEST_F(SaveDriverFixture, QueriesEndAtOnceWithoutTouchingTheMemory)
{
    for (eMCOp op : {kMCOp_GetSize, kMCOp_CheckSpace})
    {
        ended = false;
        vantoMC::NewMCOp(op, home, OnResultForTest, this);
        vantoMC::BeginMCOp();
        EXPECT_EQ(vantoMC::CurrentOp().state, kMC_End);
        EXPECT_EQ(lastQueryError, kMCError_None);
        EXPECT_EQ(lastQueryData, 0);
    }
    EXPECT_FALSE(std::filesystem::exists(root));
}

// The first save is still running when the second begins. The program must stop with a message
// naming kMC_End, the state an operation has to be in before a new one may start.
TEST_F(SaveDriverFixture, ASecondOperationWhileOneRunsStops)
{
    std::vector<uint8_t> profile = Pattern(kProfileSize);
    BeginSave(profile);
    EXPECT_TRUE(vantoMC::IsExecuting());
    // The death takes place in a child process; here the first save is left unfinished for
    // TearDown to reset.
    EXPECT_DEATH(BeginSave(profile), "kMC_End");
}

TEST(SaveChecksumTest, KnownValues)
{
    // Not interchangeable with zlib's CRC-32, which gives 0xCBF43926 for the nine digits. Saved
    // files depend on these exact values.
    EXPECT_EQ(CalcCRC32("abc", 3), 0x2C17398Cul);
    EXPECT_EQ(CalcCRC32("", 0), 0ul);
    EXPECT_EQ(CalcCRC32("123456789", 9), 0x89A1897Ful) << "eight bytes at a step, then one";
    // Every byte value three times and a tail: each step's tables and the byte loop after them.
    std::vector<uint8_t> counting;
    for (int round = 0; round < 3; ++round)
        for (int value = 0; value < 256; ++value)
            counting.push_back(static_cast<uint8_t>(value));
    // Makes 771 bytes: 96 steps of eight, then three left over for the byte loop.
    counting.insert(counting.end(), {'x', 'y', 'z'});
    EXPECT_EQ(CalcCRC32(counting.data(), static_cast<int>(counting.size())), 0x455D4594ul);
}

// The banner holds its texts as 16-bit characters and packs the icon speeds into one 16-bit value,
// so the checks look at single characters and bits.
TEST(SaveBannerTest, TextsAndIconSpeeds)
{
    NANDBanner banner;
    InitBanner(banner);
    EXPECT_EQ(banner.comment[0][0], ' ');
    SetBannerText(banner, 0, "");
    EXPECT_EQ(banner.comment[0][0], ' ') << "an empty title leaves the space";
    SetBannerText(banner, 0, "Trillo");
    EXPECT_EQ(banner.comment[0][5], 'o');
    // The terminator is written right after the sixth letter.
    EXPECT_EQ(banner.comment[0][6], 0);
    // As a signed char this byte is -23, which widens to 0xFFE9 and not 0x00E9.
    SetBannerText(banner, 1, "\xE9");
    EXPECT_EQ(banner.comment[1][0], 0xFFE9) << "bytes are sign-extended";

    SetIconSpeeds(banner, 8);
    // Two bits per icon: 0x1555 has the value 1 in the lowest seven pairs and 0 in the eighth.
    // With one icon no pair is set.
    EXPECT_EQ(banner.iconSpeed, 0x1555);
    SetIconSpeeds(banner, 1);
    EXPECT_EQ(banner.iconSpeed, 0);
    // One icon: 24736 + 4608.
    EXPECT_EQ(BannerFileSize(1), 29344);
}
