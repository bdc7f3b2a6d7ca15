#include "host/nand/Nand.h"

#include "host/ServiceSlot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace host
{
namespace
{
ServiceSlot<NandService> s_nand;
constexpr size_t kMaxNameLength = 12;
constexpr const char* kTemporarySuffix = ".tmp";

uint32_t BlocksFor(uintmax_t bytes) { return static_cast<uint32_t>((bytes + NAND_BLOCK_SIZE - 1) / NAND_BLOCK_SIZE); }

// The save library knows only the flash memory's results. A file or folder the host will not let us make or fill
// means no entry can take the save; a read the host refuses or cannot finish means the data cannot be read.
long ResultOfErrno(int error, bool writing)
{
    switch (error)
    {
    case ENOENT:
    case ENOTDIR:
        return NAND_RESULT_NOEXISTS;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return NAND_RESULT_MAXBLOCKS;
    case ENOMEM:
    case EINTR:
        return NAND_RESULT_ALLOC_FAILED;
    case EACCES:
    case EPERM:
        return writing ? NAND_RESULT_MAXFILES : NAND_RESULT_ACCESS;
    default:
        return writing ? NAND_RESULT_MAXFILES : NAND_RESULT_ECC_CRIT;
    }
}

// Writes the whole file and syncs it; answers 0 or the system error.
int WriteAndSync(const std::string& path, const std::vector<uint8_t>& data, int injected)
{
    if (injected != 0)
        return injected;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return errno;
    size_t done = 0;
    while (done < data.size())
    {
        ssize_t wrote = ::write(fd, data.data() + done, data.size() - done);
        if (wrote <= 0)
        {
            int error = wrote < 0 ? errno : ENOSPC;
            ::close(fd);
            return error;
        }
        done += static_cast<size_t>(wrote);
    }
    int error = ::fsync(fd) == 0 ? 0 : errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

// Answers 0 or the system error.
int ReadWhole(const std::string& path, std::vector<uint8_t>* data, int injected)
{
    if (injected != 0)
        return injected;
    int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return errno;
    // Room for the whole file at once: growing chunk by chunk copies (and clears) it several times over.
    struct stat status;
    if (::fstat(fd, &status) == 0 && status.st_size > 0)
        data->reserve(data->size() + static_cast<size_t>(status.st_size));
    uint8_t chunk[16384];
    for (;;)
    {
        ssize_t got = ::read(fd, chunk, sizeof(chunk));
        if (got < 0)
        {
            int error = errno;
            ::close(fd);
            return error;
        }
        if (got == 0)
            break;
        data->insert(data->end(), chunk, chunk + got);
    }
    ::close(fd);
    return 0;
}

void SyncDirectory(const std::string& dir)
{
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0)
    {
        ::fsync(fd);
        ::close(fd);
    }
}

// The file system's free bytes, measured at the folder or, before it exists, at its nearest existing parent.
uint64_t RealFreeBytes(const std::string& path)
{
    fs::path at(path);
    std::error_code error;
    while (!at.empty() && !fs::exists(at, error) && at.has_parent_path() && at != at.parent_path())
        at = at.parent_path();
    struct statvfs info;
    if (::statvfs(at.c_str(), &info) != 0)
        return UINT64_MAX;
    return static_cast<uint64_t>(info.f_bavail) * info.f_frsize;
}
}

NandService::NandService(std::string programRoot, uint32_t quotaBlocks, uint32_t quotaEntries)
    : m_root(std::move(programRoot)), m_quotaBlocks(quotaBlocks), m_quotaEntries(quotaEntries),
      m_freeBytes(RealFreeBytes)
{
    // A file-size limit on the process (ulimit -f) must fail a write as a full disk does, not kill the program
    // in the middle of a save.
    std::signal(SIGXFSZ, SIG_IGN);
    // Temporary files of a save the power cut off are no one's.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(m_root, error))
        if (entry.path().extension() == kTemporarySuffix)
            fs::remove(entry.path(), error);
}

const char* NandService::HomeDir() { return "/title/00010000/5452494c/data"; }

void NandService::FailNext(NandOp op, const std::string& name, long result, int count)
{
    m_faults.push_back({op, name, result, count});
}

void NandService::FailNextWithErrno(NandOp op, const std::string& name, int error, int count)
{
    m_errnoFaults.push_back({op, name, error, count});
}

void NandService::SetQuota(uint32_t blocks, uint32_t entries)
{
    m_quotaBlocks = blocks;
    m_quotaEntries = entries;
}

void NandService::CutWriteAfter(const std::string& name, uint32_t bytes) { m_cuts[name] = bytes; }

void NandService::StopAfterSteps(int steps) { m_stepsLeft = steps; }

void NandService::SetFreeBytesProbe(std::function<uint64_t(const std::string&)> probe)
{
    m_freeBytes = std::move(probe);
}

void NandService::ClearFaults()
{
    m_faults.clear();
    m_errnoFaults.clear();
    m_cuts.clear();
    m_stepsLeft = -1;
}

bool NandService::TakeFrom(std::vector<Fault>& faults, NandOp op, const std::string& name, long* value)
{
    for (auto it = faults.begin(); it != faults.end(); ++it)
    {
        if (it->op == op && (it->name.empty() || it->name == name))
        {
            *value = it->value;
            if (--it->count <= 0)
                faults.erase(it);
            return true;
        }
    }
    return false;
}

int NandService::TakeErrno(NandOp op, const std::string& name)
{
    long error = 0;
    return TakeFrom(m_errnoFaults, op, name, &error) ? static_cast<int>(error) : 0;
}

bool NandService::Step()
{
    if (m_stepsLeft == 0)
        return false;
    if (m_stepsLeft > 0)
        --m_stepsLeft;
    return true;
}

// Plain names only: nothing that could reach outside the program's folder.
bool NandService::ValidName(const std::string& name) const
{
    return !name.empty() && name.size() <= kMaxNameLength && name != "." && name != ".." &&
           name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

bool NandService::HomeExists() const
{
    std::error_code error;
    return fs::is_directory(m_root, error);
}

bool NandService::OnDisk(const std::string& name) const
{
    std::error_code error;
    return fs::is_regular_file(PathOf(name), error);
}

std::string NandService::PathOf(const std::string& name) const { return m_root + "/" + name; }

std::string NandService::TemporaryOf(const std::string& name) const { return PathOf(name) + kTemporarySuffix; }

void NandService::UsedSpace(uint32_t* blocks, uint32_t* entries) const
{
    *blocks = 0;
    *entries = 0;
    if (!HomeExists())
        return;
    *entries = 1;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(m_root, error))
    {
        if (!entry.is_regular_file() || entry.path().extension() == kTemporarySuffix)
            continue;
        *blocks += BlocksFor(entry.file_size(error));
        *entries += 1;
    }
    for (const std::string& name : m_created)
        if (!OnDisk(name))
            *entries += 1;
}

// What is left of the quota, and never more than the host's file system really has.
uint32_t NandService::FreeBlocks() const
{
    uint32_t usedBlocks, usedEntries;
    UsedSpace(&usedBlocks, &usedEntries);
    uint32_t quota = usedBlocks < m_quotaBlocks ? m_quotaBlocks - usedBlocks : 0;
    uint64_t real = m_freeBytes(m_root) / NAND_BLOCK_SIZE;
    return static_cast<uint32_t>(std::min<uint64_t>(quota, real));
}

long NandService::ChangeDir(const std::string& path)
{
    if (!Step())
        return NAND_RESULT_OK;
    long fault;
    if (TakeFault(NandOp::kChangeDir, "", &fault))
        return fault;
    if (path != HomeDir())
        return NAND_RESULT_ACCESS;
    if (!HomeExists())
        return NAND_RESULT_NOEXISTS;
    return NAND_RESULT_OK;
}

long NandService::GetStatus(const std::string& name)
{
    if (!Step())
        return NAND_RESULT_OK;
    long fault;
    if (TakeFault(NandOp::kGetStatus, name, &fault))
        return fault;
    if (!ValidName(name))
        return NAND_RESULT_INVALID;
    return OnDisk(name) ? NAND_RESULT_OK : NAND_RESULT_NOEXISTS;
}

long NandService::Check(uint32_t blocks, uint32_t inodes, uint32_t* answer)
{
    if (!Step())
        return NAND_RESULT_OK;
    long fault;
    if (TakeFault(NandOp::kCheck, "", &fault))
        return fault;
    uint32_t usedBlocks, usedEntries;
    UsedSpace(&usedBlocks, &usedEntries);
    *answer = 0;
    if (blocks > FreeBlocks())
        *answer |= NAND_CHECK_SYS_NOSPACE;
    if (usedEntries + inodes > m_quotaEntries)
        *answer |= NAND_CHECK_SYS_NOINODE;
    return NAND_RESULT_OK;
}

long NandService::CreateDir(const std::string& path)
{
    if (!Step())
        return NAND_RESULT_OK;
    long fault;
    if (TakeFault(NandOp::kCreateDir, "", &fault))
        return fault;
    if (path != HomeDir())
        return NAND_RESULT_ACCESS;
    if (m_quotaEntries == 0)
        return NAND_RESULT_MAXFILES;
    if (HomeExists())
        return NAND_RESULT_OK;
    // A folder the host will not make: no entry is left for it.
    std::error_code error;
    if (TakeErrno(NandOp::kCreateDir, "") == 0 && fs::create_directories(m_root, error))
        return NAND_RESULT_OK;
    return NAND_RESULT_MAXFILES;
}

// The new file is only a temporary one until its first commit, so a save cut off before then leaves nothing under
// the file's name. Making it here still asks the file system whether the folder takes new files.
long NandService::Create(const std::string& name)
{
    if (!Step())
        return NAND_RESULT_OK;
    long fault;
    if (TakeFault(NandOp::kCreate, name, &fault))
        return fault;
    if (!ValidName(name))
        return NAND_RESULT_INVALID;
    if (OnDisk(name) || m_created.count(name))
        return NAND_RESULT_OK;
    uint32_t usedBlocks, usedEntries;
    UsedSpace(&usedBlocks, &usedEntries);
    if (usedEntries + 1 > m_quotaEntries)
        return NAND_RESULT_MAXFILES;
    int error = WriteAndSync(TemporaryOf(name), {}, TakeErrno(NandOp::kCreate, name));
    if (error != 0)
    {
        std::remove(TemporaryOf(name).c_str());
        return ResultOfErrno(error, true);
    }
    m_created.insert(name);
    return NAND_RESULT_OK;
}

long NandService::Open(const std::string& name, uint8_t mode, int* handle)
{
    if (!Step())
        return NAND_RESULT_OK;
    long fault;
    if (TakeFault(NandOp::kOpen, name, &fault))
        return fault;
    if (!ValidName(name))
        return NAND_RESULT_INVALID;
    OpenFile file;
    file.name = name;
    file.mode = mode;
    file.data = std::move(m_spareData);
    if (mode & NAND_ACCESS_READ)
    {
        int error = ReadWhole(PathOf(name), &file.data, TakeErrno(NandOp::kOpen, name));
        if (error != 0)
            return ResultOfErrno(error, false);
    }
    else if (!OnDisk(name) && !m_created.count(name))
        return NAND_RESULT_NOEXISTS;
    *handle = m_nextHandle++;
    m_open[*handle] = std::move(file);
    return NAND_RESULT_OK;
}

long NandService::Write(int handle, const void* buffer, uint32_t length)
{
    if (!Step())
        return NAND_RESULT_OK;
    auto it = m_open.find(handle);
    if (it == m_open.end() || !(it->second.mode & NAND_ACCESS_WRITE))
        return NAND_RESULT_INVALID;
    OpenFile& file = it->second;
    long fault;
    if (TakeFault(NandOp::kWrite, file.name, &fault))
    {
        // A write that failed leaves the file unfit to commit.
        file.broken = true;
        return fault;
    }
    std::error_code error;
    uintmax_t onDisk = fs::file_size(PathOf(file.name), error);
    uint32_t grown = BlocksFor(file.data.size() + length);
    uint32_t had = error ? 0 : BlocksFor(onDisk);
    if (grown > had && grown - had > FreeBlocks())
    {
        file.broken = true;
        return NAND_RESULT_MAXBLOCKS;
    }

    uint32_t take = length;
    auto cut = m_cuts.find(file.name);
    if (cut != m_cuts.end())
    {
        take = std::min(length, cut->second);
        cut->second -= take;
        if (take < length)
            file.broken = true;
    }
    const uint8_t* bytes = static_cast<const uint8_t*>(buffer);
    // Room by whole blocks, as the file takes them: a short write after a large one (a checksum after its data)
    // then does not copy the data again.
    const size_t room = static_cast<size_t>(BlocksFor(file.data.size() + take)) * NAND_BLOCK_SIZE;
    if (room > file.data.capacity())
        file.data.reserve(std::max(room, 2 * file.data.capacity()));
    file.data.insert(file.data.end(), bytes, bytes + take);
    return static_cast<long>(take);
}

long NandService::Read(int handle, void* buffer, uint32_t length)
{
    if (!Step())
        return NAND_RESULT_OK;
    auto it = m_open.find(handle);
    if (it == m_open.end() || !(it->second.mode & NAND_ACCESS_READ))
        return NAND_RESULT_INVALID;
    OpenFile& file = it->second;
    long fault;
    if (TakeFault(NandOp::kRead, file.name, &fault))
        return fault;
    int injected = TakeErrno(NandOp::kRead, file.name);
    if (injected != 0)
        return ResultOfErrno(injected, false);
    size_t left = file.data.size() - file.position;
    size_t take = std::min<size_t>(left, length);
    std::copy_n(file.data.begin() + static_cast<long>(file.position), take, static_cast<uint8_t*>(buffer));
    file.position += take;
    return static_cast<long>(take);
}

// Temporary file, sync, rename: the file's name shows either the old contents or the new, never a part.
long NandService::Commit(const OpenFile& file)
{
    std::string temporary = TemporaryOf(file.name);
    int error = WriteAndSync(temporary, file.data, TakeErrno(NandOp::kClose, file.name));
    if (error == 0 && !Step())
        return NAND_RESULT_OK; // the power went with the new contents still in the temporary file
    if (error == 0 && std::rename(temporary.c_str(), PathOf(file.name).c_str()) != 0)
        error = errno;
    if (error != 0)
    {
        std::remove(temporary.c_str());
        return ResultOfErrno(error, true);
    }
    SyncDirectory(m_root);
    return NAND_RESULT_OK;
}

// A file that was created but never committed is dropped with its temporary file.
void NandService::Discard(const OpenFile& file)
{
    if (m_created.erase(file.name) && !OnDisk(file.name))
        std::remove(TemporaryOf(file.name).c_str());
}

long NandService::Close(int handle)
{
    if (!Step())
        return NAND_RESULT_OK;
    auto it = m_open.find(handle);
    if (it == m_open.end())
        return NAND_RESULT_INVALID;
    OpenFile file = std::move(it->second);
    m_open.erase(it);
    const long result = (file.mode & NAND_ACCESS_WRITE) ? CommitOnClose(file) : NAND_RESULT_OK;
    // Saves open the same quarter-megabyte profile again and again: its buffer serves the next file.
    m_spareData = std::move(file.data);
    m_spareData.clear();
    return result;
}

long NandService::CommitOnClose(const OpenFile& file)
{
    long fault;
    if (TakeFault(NandOp::kClose, file.name, &fault))
    {
        Discard(file);
        return fault;
    }
    // A file whose writes failed or were cut off never replaces what was there.
    long result = file.broken ? NAND_RESULT_OK : Commit(file);
    if (Powered())
        Discard(file);
    return result;
}

long NandService::Delete(const std::string& name)
{
    if (!Step())
        return NAND_RESULT_OK;
    long fault;
    if (TakeFault(NandOp::kDelete, name, &fault))
        return fault;
    if (!ValidName(name))
        return NAND_RESULT_INVALID;
    int injected = TakeErrno(NandOp::kDelete, name);
    if (injected == 0 && ::unlink(PathOf(name).c_str()) != 0)
        injected = errno;
    // What is already gone is deleted; what the host will not remove is refused.
    if (injected != 0 && injected != ENOENT)
        return injected == ENOMEM || injected == EINTR ? NAND_RESULT_ALLOC_FAILED : NAND_RESULT_ACCESS;
    SyncDirectory(m_root);
    return NAND_RESULT_OK;
}

void NandService::Complete(NANDAsyncCallback cb, NANDCommandBlock* block, long result)
{
    // Without power nothing completes.
    if (!Powered())
        return;
    std::lock_guard<std::mutex> lock(m_completionLock);
    m_completions.push_back({cb, block, result});
}

void NandService::DeliverCompletions()
{
    std::vector<Completion> ready;
    {
        std::lock_guard<std::mutex> lock(m_completionLock);
        ready.swap(m_completions);
    }
    for (const Completion& completion : ready)
        completion.cb(completion.result, completion.block);
}

NandService& Nand() { return s_nand.Get(); }
void StartNand(std::unique_ptr<NandService> nand) { s_nand.Start(std::move(nand)); }
void StopNand() { s_nand.Stop(); }
bool NandStarted() { return s_nand.Started(); }
}
