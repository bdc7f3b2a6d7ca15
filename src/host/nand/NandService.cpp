#include "host/nand/Nand.h"

#include "host/ServiceSlot.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace fs = std::filesystem;

namespace host
{
namespace
{
ServiceSlot<NandService> s_nand;
constexpr size_t kMaxNameLength = 12;

uint32_t BlocksFor(uintmax_t bytes) { return static_cast<uint32_t>((bytes + NAND_BLOCK_SIZE - 1) / NAND_BLOCK_SIZE); }

bool WriteAndSync(const std::string& path, const std::vector<uint8_t>& data)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    size_t done = 0;
    while (done < data.size())
    {
        ssize_t wrote = ::write(fd, data.data() + done, data.size() - done);
        if (wrote <= 0)
        {
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(wrote);
    }
    bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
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
}

NandService::NandService(std::string programRoot, uint32_t quotaBlocks, uint32_t quotaEntries)
    : m_root(std::move(programRoot)), m_quotaBlocks(quotaBlocks), m_quotaEntries(quotaEntries)
{
}

const char* NandService::HomeDir() { return "/title/00010000/5452494c/data"; }

void NandService::FailNext(NandOp op, const std::string& name, long result, int count)
{
    m_faults.push_back({op, name, result, count});
}

void NandService::SetQuota(uint32_t blocks, uint32_t entries)
{
    m_quotaBlocks = blocks;
    m_quotaEntries = entries;
}

void NandService::CutWriteAfter(const std::string& name, uint32_t bytes) { m_cuts[name] = bytes; }

void NandService::ClearFaults()
{
    m_faults.clear();
    m_cuts.clear();
}

bool NandService::TakeFault(NandOp op, const std::string& name, long* result)
{
    for (auto it = m_faults.begin(); it != m_faults.end(); ++it)
    {
        if (it->op == op && (it->name.empty() || it->name == name))
        {
            *result = it->result;
            if (--it->count <= 0)
                m_faults.erase(it);
            return true;
        }
    }
    return false;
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

std::string NandService::PathOf(const std::string& name) const { return m_root + "/" + name; }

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
        if (!entry.is_regular_file() || entry.path().extension() == ".tmp")
            continue;
        *blocks += BlocksFor(entry.file_size(error));
        *entries += 1;
    }
}

long NandService::ChangeDir(const std::string& path)
{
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
    long fault;
    if (TakeFault(NandOp::kGetStatus, name, &fault))
        return fault;
    if (!ValidName(name))
        return NAND_RESULT_INVALID;
    std::error_code error;
    return fs::is_regular_file(PathOf(name), error) ? NAND_RESULT_OK : NAND_RESULT_NOEXISTS;
}

long NandService::Check(uint32_t blocks, uint32_t inodes, uint32_t* answer)
{
    long fault;
    if (TakeFault(NandOp::kCheck, "", &fault))
        return fault;
    uint32_t usedBlocks, usedEntries;
    UsedSpace(&usedBlocks, &usedEntries);
    *answer = 0;
    if (usedBlocks + blocks > m_quotaBlocks)
        *answer |= NAND_CHECK_SYS_NOSPACE;
    if (usedEntries + inodes > m_quotaEntries)
        *answer |= NAND_CHECK_SYS_NOINODE;
    return NAND_RESULT_OK;
}

long NandService::CreateDir(const std::string& path)
{
    long fault;
    if (TakeFault(NandOp::kCreateDir, "", &fault))
        return fault;
    if (path != HomeDir())
        return NAND_RESULT_ACCESS;
    if (m_quotaEntries == 0)
        return NAND_RESULT_MAXFILES;
    std::error_code error;
    if (HomeExists())
        return NAND_RESULT_EXISTS;
    return fs::create_directories(m_root, error) ? NAND_RESULT_OK : NAND_RESULT_ACCESS;
}

long NandService::Create(const std::string& name)
{
    long fault;
    if (TakeFault(NandOp::kCreate, name, &fault))
        return fault;
    if (!ValidName(name))
        return NAND_RESULT_INVALID;
    std::error_code error;
    if (fs::exists(PathOf(name), error))
        return NAND_RESULT_EXISTS;
    uint32_t usedBlocks, usedEntries;
    UsedSpace(&usedBlocks, &usedEntries);
    if (usedEntries + 1 > m_quotaEntries)
        return NAND_RESULT_MAXFILES;
    return WriteAndSync(PathOf(name), {}) ? NAND_RESULT_OK : NAND_RESULT_ACCESS;
}

long NandService::Open(const std::string& name, uint8_t mode, int* handle)
{
    long fault;
    if (TakeFault(NandOp::kOpen, name, &fault))
        return fault;
    if (!ValidName(name))
        return NAND_RESULT_INVALID;
    std::ifstream in(PathOf(name), std::ios::binary);
    if (!in)
        return NAND_RESULT_NOEXISTS;
    OpenFile file;
    file.name = name;
    file.mode = mode;
    if (mode & NAND_ACCESS_READ)
        file.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    *handle = m_nextHandle++;
    m_open[*handle] = std::move(file);
    return NAND_RESULT_OK;
}

long NandService::Write(int handle, const void* buffer, uint32_t length)
{
    auto it = m_open.find(handle);
    if (it == m_open.end() || !(it->second.mode & NAND_ACCESS_WRITE))
        return NAND_RESULT_INVALID;
    OpenFile& file = it->second;
    long fault;
    if (TakeFault(NandOp::kWrite, file.name, &fault))
        return fault;
    uint32_t usedBlocks, usedEntries;
    UsedSpace(&usedBlocks, &usedEntries);
    std::error_code error;
    uintmax_t onDisk = fs::file_size(PathOf(file.name), error);
    uint32_t grown = BlocksFor(file.data.size() + length);
    uint32_t had = error ? 0 : BlocksFor(onDisk);
    if (grown > had && usedBlocks + (grown - had) > m_quotaBlocks)
        return NAND_RESULT_MAXBLOCKS;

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
    file.data.insert(file.data.end(), bytes, bytes + take);
    return static_cast<long>(take);
}

long NandService::Read(int handle, void* buffer, uint32_t length)
{
    auto it = m_open.find(handle);
    if (it == m_open.end() || !(it->second.mode & NAND_ACCESS_READ))
        return NAND_RESULT_INVALID;
    OpenFile& file = it->second;
    long fault;
    if (TakeFault(NandOp::kRead, file.name, &fault))
        return fault;
    size_t left = file.data.size() - file.position;
    size_t take = std::min<size_t>(left, length);
    std::copy_n(file.data.begin() + static_cast<long>(file.position), take, static_cast<uint8_t*>(buffer));
    file.position += take;
    return static_cast<long>(take);
}

bool NandService::Commit(const OpenFile& file)
{
    std::string temporary = PathOf(file.name) + ".tmp";
    if (!WriteAndSync(temporary, file.data))
        return false;
    if (std::rename(temporary.c_str(), PathOf(file.name).c_str()) != 0)
        return false;
    SyncDirectory(m_root);
    return true;
}

long NandService::Close(int handle)
{
    auto it = m_open.find(handle);
    if (it == m_open.end())
        return NAND_RESULT_INVALID;
    OpenFile file = std::move(it->second);
    m_open.erase(it);
    long fault;
    if (TakeFault(NandOp::kClose, file.name, &fault))
        return fault;
    // A file whose writes were cut off never replaces what was there.
    if ((file.mode & NAND_ACCESS_WRITE) && !file.broken && !Commit(file))
        return NAND_RESULT_CORRUPT;
    return NAND_RESULT_OK;
}

long NandService::Delete(const std::string& name)
{
    long fault;
    if (TakeFault(NandOp::kDelete, name, &fault))
        return fault;
    if (!ValidName(name))
        return NAND_RESULT_INVALID;
    std::error_code error;
    if (!fs::remove(PathOf(name), error))
        return NAND_RESULT_NOEXISTS;
    SyncDirectory(m_root);
    return NAND_RESULT_OK;
}

void NandService::Complete(NANDAsyncCallback cb, NANDCommandBlock* block, long result)
{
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
