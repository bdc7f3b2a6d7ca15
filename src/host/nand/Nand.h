#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

// The console's flash memory as the save library uses it: one title directory of named files with asynchronous
// calls. Every call completes through its callback, delivered on the main thread by NANDDeliverCompletions.

enum NANDResult : long
{
    NAND_RESULT_OK = 0,
    NAND_RESULT_ACCESS = -1,
    NAND_RESULT_ALLOC_FAILED = -2,
    NAND_RESULT_BUSY = -3,
    NAND_RESULT_CORRUPT = -4,
    NAND_RESULT_ECC_CRIT = -5,
    NAND_RESULT_EXISTS = -6,
    NAND_RESULT_INVALID = -8,
    NAND_RESULT_MAXBLOCKS = -9,
    NAND_RESULT_MAXFILES = -11,
    NAND_RESULT_NOEXISTS = -12,
    NAND_RESULT_AUTHENTICATION = -15,
};

// Answer bits of NANDCheckAsync.
constexpr uint32_t NAND_CHECK_SYS_NOSPACE = 0x4;
constexpr uint32_t NAND_CHECK_SYS_NOINODE = 0x8;
constexpr uint32_t NAND_BLOCK_SIZE = 16384;

constexpr uint8_t NAND_ACCESS_READ = 1;
constexpr uint8_t NAND_ACCESS_WRITE = 2;

struct NANDCommandBlock
{
    void* userData;
};

struct NANDFileInfo
{
    int handle;
};

struct NANDStatus
{
    uint32_t ownerId;
    uint16_t groupId;
    uint8_t attribute;
    uint8_t permission;
};

typedef void (*NANDAsyncCallback)(long result, NANDCommandBlock* block);

long NANDGetHomeDir(char* path);
long NANDChangeDirAsync(const char* path, NANDAsyncCallback cb, NANDCommandBlock* block);
long NANDGetStatusAsync(const char* name, NANDStatus* status, NANDAsyncCallback cb, NANDCommandBlock* block);
long NANDCheckAsync(uint32_t blocks, uint32_t inodes, uint32_t* answer, NANDAsyncCallback cb, NANDCommandBlock* block);
long NANDCreateDirAsync(const char* path, uint8_t perm, uint8_t attr, NANDAsyncCallback cb, NANDCommandBlock* block);
long NANDCreateAsync(const char* name, uint8_t perm, uint8_t attr, NANDAsyncCallback cb, NANDCommandBlock* block);
long NANDOpenAsync(const char* name, NANDFileInfo* info, uint8_t mode, NANDAsyncCallback cb, NANDCommandBlock* block);
long NANDWriteAsync(NANDFileInfo* info, const void* buffer, uint32_t length, NANDAsyncCallback cb,
                    NANDCommandBlock* block);
long NANDReadAsync(NANDFileInfo* info, void* buffer, uint32_t length, NANDAsyncCallback cb, NANDCommandBlock* block);
long NANDCloseAsync(NANDFileInfo* info, NANDAsyncCallback cb, NANDCommandBlock* block);
long NANDDeleteAsync(const char* name, NANDAsyncCallback cb, NANDCommandBlock* block);
// Runs the callbacks of completed calls (main thread).
void NANDDeliverCompletions();

namespace host
{
// The operations a fault can be set on.
enum class NandOp
{
    kChangeDir,
    kGetStatus,
    kCheck,
    kCreateDir,
    kCreate,
    kOpen,
    kWrite,
    kRead,
    kClose,
    kDelete,
};

// One folder on the host per program. Writes are atomic: a file's new contents reach the disk (temporary file,
// fsync, rename) only when it is closed after whole writes, so a cut-off save leaves the previous file as it was.
// A created file is not seen under its name before that first commit: a save cut off before it leaves no file.
// Errors of the host's file system come back as the results the save library handles.
class NandService
{
public:
    NandService(std::string programRoot, uint32_t quotaBlocks, uint32_t quotaEntries);

    const std::string& Root() const { return m_root; }
    static const char* HomeDir();

    // Faults for tests: the next `count` calls of `op` on `name` (empty: any file) complete with `result`.
    void FailNext(NandOp op, const std::string& name, long result, int count = 1);
    // The next `count` calls of `op` on `name` meet the system error `error` where they touch the disk, for
    // failures a test cannot make real (a read-only folder when running as root).
    void FailNextWithErrno(NandOp op, const std::string& name, int error, int count = 1);
    void SetQuota(uint32_t blocks, uint32_t entries);
    // Writes to `name` stop after `bytes` more bytes, as if the power went; the file is never committed.
    void CutWriteAfter(const std::string& name, uint32_t bytes);
    // The power goes after `steps` more file-system steps (each call, and each stage of a commit): from then on
    // nothing reaches the disk and no call completes.
    void StopAfterSteps(int steps);
    bool Powered() const { return m_stepsLeft != 0; }
    // Free bytes of the file system that holds the folder; tests replace the real measure.
    void SetFreeBytesProbe(std::function<uint64_t(const std::string& path)> probe);
    void ClearFaults();

    size_t OpenFileCount() const { return m_open.size(); }

    long ChangeDir(const std::string& path);
    long GetStatus(const std::string& name);
    long Check(uint32_t blocks, uint32_t inodes, uint32_t* answer);
    long CreateDir(const std::string& path);
    long Create(const std::string& name);
    long Open(const std::string& name, uint8_t mode, int* handle);
    long Write(int handle, const void* buffer, uint32_t length);
    long Read(int handle, void* buffer, uint32_t length);
    long Close(int handle);
    long Delete(const std::string& name);

    void Complete(NANDAsyncCallback cb, NANDCommandBlock* block, long result);
    void DeliverCompletions();

private:
    struct OpenFile
    {
        std::string name;
        uint8_t mode;
        std::vector<uint8_t> data;
        size_t position = 0;
        bool broken = false;
    };
    struct Fault
    {
        NandOp op;
        std::string name;
        long value; // a result, or a system error
        int count;
    };
    struct Completion
    {
        NANDAsyncCallback cb;
        NANDCommandBlock* block;
        long result;
    };

    static bool TakeFrom(std::vector<Fault>& faults, NandOp op, const std::string& name, long* value);
    bool TakeFault(NandOp op, const std::string& name, long* result) { return TakeFrom(m_faults, op, name, result); }
    // The injected system error of this disk step, or 0.
    int TakeErrno(NandOp op, const std::string& name);
    bool Step();
    bool ValidName(const std::string& name) const;
    bool HomeExists() const;
    bool OnDisk(const std::string& name) const;
    std::string PathOf(const std::string& name) const;
    std::string TemporaryOf(const std::string& name) const;
    void UsedSpace(uint32_t* blocks, uint32_t* entries) const;
    uint32_t FreeBlocks() const;
    long Commit(const OpenFile& file);
    // Commits a closed file opened for writing (or drops it); answers the close's result.
    long CommitOnClose(const OpenFile& file);
    void Discard(const OpenFile& file);

    std::string m_root;
    uint32_t m_quotaBlocks;
    uint32_t m_quotaEntries;
    std::map<int, OpenFile> m_open;
    std::vector<uint8_t> m_spareData; // the last closed file's buffer, emptied
    int m_nextHandle = 1;
    std::vector<Fault> m_faults;
    std::vector<Fault> m_errnoFaults;
    std::map<std::string, uint32_t> m_cuts;
    std::set<std::string> m_created; // created, not yet committed
    int m_stepsLeft = -1;            // -1: no power cut planned
    std::function<uint64_t(const std::string&)> m_freeBytes;
    std::mutex m_completionLock;
    std::vector<Completion> m_completions;
};

NandService& Nand();
void StartNand(std::unique_ptr<NandService> nand);
void StopNand();
bool NandStarted();
}
