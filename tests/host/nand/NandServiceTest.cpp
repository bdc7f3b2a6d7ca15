/*
 * Checks that the NAND service keeps its files in a host folder and replaces a file only when a
 * written handle is closed. Each test starts from a fresh folder with the ten-byte file P, runs
 * the service on it and then looks at both the result codes and the folder itself. Failures come
 * from errors injected per operation, from a limit on file size and from a replaced probe for free
 * space. After a failed commit, P must still have its ten bytes and no other file may be left.
 */
#include "host/nand/Nand.h"

#include "support/host/FileSizeLimit.h"
#include "support/host/TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace fs = std::filesystem;
using host::NandOp;
using host::NandService;

namespace
{
constexpr uint32_t kBlocks = 4096;
constexpr uint32_t kEntries = 64;

// A fresh folder holding one committed file "P" of ten bytes.
std::string FolderWithOneFile(const char* test)
{
    // Named after the test so that tests don't share a folder, and emptied first because an
    // earlier run may have left files in it.
    std::string root = std::string(testhost::ScratchDir()) + "/nand-host-" + test;
    fs::remove_all(root);
    fs::create_directories(root);
    std::ofstream(root + "/P", std::ios::binary) << "0123456789";
    return root;
}

// Sorted, because a directory is listed in no fixed order. A folder that can't be opened gives an
// empty list instead of an exception.
std::vector<std::string> Listing(const std::string& root)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(root, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Reports the first step that failed: open, then write, then close. The handle is closed even
// after a failed write, so OpenFileCount can be expected to be 0 afterwards, and on success the
// result is that of the close, which commits the file.
long WriteAndClose(NandService& nand, const char* name, size_t bytes)
{
    int handle = 0;
    long opened = nand.Open(name, NAND_ACCESS_WRITE, &handle);
    if (opened != NAND_RESULT_OK)
        return opened;
    std::vector<uint8_t> data(bytes, 0x5A);
    long wrote = nand.Write(handle, data.data(), static_cast<uint32_t>(bytes));
    long closed = nand.Close(handle);
    return wrote < 0 ? wrote : closed;
}
}

TEST(NandService, ACreatedFileShowsUnderItsNameOnlyOnceCommitted)
{
    std::string root = FolderWithOneFile("created");
    NandService nand(root, kBlocks, kEntries);
    ASSERT_EQ(nand.Create("Q"), NAND_RESULT_OK);
    EXPECT_EQ(nand.GetStatus("Q"), NAND_RESULT_NOEXISTS);
    int handle = 0;
    ASSERT_EQ(nand.Open("Q", NAND_ACCESS_WRITE, &handle), NAND_RESULT_OK);
    ASSERT_EQ(nand.Write(handle, "abc", 3), 3);
    {
        // The power goes here: the next start finds no trace of the file.
        NandService next(root, kBlocks, kEntries);
        EXPECT_EQ(next.GetStatus("Q"), NAND_RESULT_NOEXISTS);
        // The first service still has Q open with three bytes written, yet the folder shows only
        // P. Its Close below must succeed all the same and bring Q into view.
        EXPECT_EQ(Listing(root), std::vector<std::string>{"P"});
    }
    EXPECT_EQ(nand.Close(handle), NAND_RESULT_OK);
    EXPECT_EQ(nand.GetStatus("Q"), NAND_RESULT_OK);
    EXPECT_EQ(fs::file_size(root + "/Q"), 3u);
    EXPECT_EQ(nand.OpenFileCount(), 0u);
}

TEST(NandService, AFileWrittenInPiecesReadsBackWhole)
{
    // A save writes its data, then a short checksum across a block edge, then more: every byte comes back in order.
    std::string root = FolderWithOneFile("pieces");
    NandService nand(root, kBlocks, kEntries);
    std::vector<uint8_t> written;
    for (size_t i = 0; i < 16384 + 4 + 40000; ++i)
        written.push_back(static_cast<uint8_t>(i * 7 + (i >> 8)));
    int handle = 0;
    ASSERT_EQ(nand.Open("P", NAND_ACCESS_WRITE, &handle), NAND_RESULT_OK);
    // Each piece begins where the last one ended: 0, 16384 and 16388, up to 56388 bytes in all.
    for (auto [from, length] : {std::pair<size_t, uint32_t>{0, 16384}, {16384, 4}, {16388, 40000}})
        ASSERT_EQ(nand.Write(handle, written.data() + from, length), static_cast<long>(length));
    ASSERT_EQ(nand.Close(handle), NAND_RESULT_OK);

    ASSERT_EQ(nand.Open("P", NAND_ACCESS_READ, &handle), NAND_RESULT_OK);
    // Ten bytes more than the file holds, so the read has to return the file's real length and not
    // the length asked for.
    std::vector<uint8_t> read(written.size() + 10);
    EXPECT_EQ(nand.Read(handle, read.data(), static_cast<uint32_t>(read.size())), static_cast<long>(written.size()));
    read.resize(written.size());
    EXPECT_EQ(read, written);
    EXPECT_EQ(nand.Close(handle), NAND_RESULT_OK);
}

TEST(NandService, SystemErrorsComeBackAsResultsTheSaveLibraryHandles)
{
    struct Case
    {
        const char* what;
        NandOp op;
        const char* name;
        int error;
        std::function<long(NandService&)> call;
        long expected;
    };
    auto create = [](NandService& n) { return n.Create("Q"); };
    auto commit = [](NandService& n) { return WriteAndClose(n, "P", 20); };
    auto open = [](NandService& n) {
        int handle = 0;
        long result = n.Open("P", NAND_ACCESS_READ, &handle);
        if (result == NAND_RESULT_OK)
            n.Close(handle);
        return result;
    };
    auto read = [](NandService& n) {
        int handle = 0;
        // The result of Open isn't checked, because the injected error is meant for the read and
        // the open before it goes through.
        n.Open("P", NAND_ACCESS_READ, &handle);
        char buffer[32];
        long result = n.Read(handle, buffer, sizeof(buffer));
        n.Close(handle);
        return result;
    };
    auto remove = [](NandService& n) { return n.Delete("P"); };
    // A full disk and an exceeded quota both come back as MAXBLOCKS, and the other errors on
    // creating or committing as MAXFILES. Opening and reading tell a refusal (ACCESS) from a
    // device error (ECC_CRIT). Deleting a file that is already gone counts as success.
    const Case cases[] = {
        {"folder refused", NandOp::kCreateDir, "", EACCES,
         [](NandService& n) { return n.CreateDir(NandService::HomeDir()); }, NAND_RESULT_MAXFILES},
        {"create on a read-only folder", NandOp::kCreate, "Q", EROFS, create, NAND_RESULT_MAXFILES},
        {"create on a full disk", NandOp::kCreate, "Q", ENOSPC, create, NAND_RESULT_MAXBLOCKS},
        {"commit over the user's quota", NandOp::kClose, "P", EDQUOT, commit, NAND_RESULT_MAXBLOCKS},
        {"commit on a full disk", NandOp::kClose, "P", ENOSPC, commit, NAND_RESULT_MAXBLOCKS},
        {"commit refused", NandOp::kClose, "P", EACCES, commit, NAND_RESULT_MAXFILES},
        {"commit meets a device error", NandOp::kClose, "P", EIO, commit, NAND_RESULT_MAXFILES},
        {"open of an unreadable file", NandOp::kOpen, "P", EACCES, open, NAND_RESULT_ACCESS},
        {"open meets a device error", NandOp::kOpen, "P", EIO, open, NAND_RESULT_ECC_CRIT},
        {"read meets a device error", NandOp::kRead, "P", EIO, read, NAND_RESULT_ECC_CRIT},
        {"delete of what is gone", NandOp::kDelete, "P", ENOENT, remove, NAND_RESULT_OK},
        {"delete on a read-only folder", NandOp::kDelete, "P", EROFS, remove, NAND_RESULT_ACCESS},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string root = FolderWithOneFile("errno");
        // The folder has to be missing here, so that CreateDir has something to create and meets
        // the injected error.
        if (c.op == NandOp::kCreateDir)
            fs::remove_all(root);
        NandService nand(root, kBlocks, kEntries);
        nand.FailNextWithErrno(c.op, c.name, c.error);
        EXPECT_EQ(c.call(nand), c.expected);
        EXPECT_EQ(nand.OpenFileCount(), 0u);
        // Left out for these two operations: the first began by removing the folder with P in it,
        // and the second is about removing P.
        if (c.op != NandOp::kCreateDir && c.op != NandOp::kDelete)
        {
            EXPECT_EQ(Listing(root), std::vector<std::string>{"P"}) << "no temporary file stays behind";
            EXPECT_EQ(fs::file_size(root + "/P"), 10u);
        }
    }
}

TEST(NandService, AFullFileSystemFailsTheCommitAndKeepsTheFile)
{
    std::string root = FolderWithOneFile("full");
    NandService nand(root, kBlocks, kEntries);
    long result;
    {
        // Above the ten bytes of P but below the 50000 being written, so the write can't complete.
        // The limit object is gone before the folder is examined.
        ScopedFileSizeLimit limit(20000);
        result = WriteAndClose(nand, "P", 50000);
    }
    EXPECT_EQ(result, NAND_RESULT_MAXBLOCKS);
    EXPECT_EQ(Listing(root), std::vector<std::string>{"P"});
    EXPECT_EQ(fs::file_size(root + "/P"), 10u);
}

TEST(NandService, TheSpaceCheckAsksTheFileSystemAsWellAsTheQuota)
{
    std::string root = FolderWithOneFile("space");
    NandService nand(root, kBlocks, kEntries);
    uint32_t answer = 0;
    ASSERT_EQ(nand.Check(21, 2, &answer), NAND_RESULT_OK);
    EXPECT_EQ(answer, 0u) << "the real disk has room";

    // Room for five whole blocks; the 100 bytes over don't make a sixth, so a request for 5 fits
    // and one for 6 doesn't.
    nand.SetFreeBytesProbe([](const std::string&) { return uint64_t(5) * NAND_BLOCK_SIZE + 100; });
    nand.Check(5, 1, &answer);
    EXPECT_EQ(answer, 0u);
    nand.Check(6, 1, &answer);
    EXPECT_EQ(answer, NAND_CHECK_SYS_NOSPACE);
    // The disk still has five blocks free, but P uses one of the three in the quota, which leaves
    // two for a request of three.
    nand.SetQuota(3, kEntries);
    nand.Check(3, 1, &answer);
    EXPECT_EQ(answer, NAND_CHECK_SYS_NOSPACE) << "P takes one block of the quota";
}
