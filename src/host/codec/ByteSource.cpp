/*
 * Gives the codec positional reads over three backings: a disc entry, bytes held in memory and an
 * open host file. Each class supplies a raw Read and a size fixed when the source is made. ReadAt
 * passes a read on and remembers a failure, and ReadAll loops over ReadAt to gather short reads.
 */
#include "host/codec/ByteSource.h"

#include "host/disc/Disc.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace host
{
namespace codec
{
namespace
{
class DiscFileSource : public ByteSource
{
public:
    DiscFileSource(int32_t entry, uint64_t size) : m_entry(entry), m_size(size) {}

    uint64_t Size() const override { return m_size; }

protected:
    int64_t Read(uint64_t offset, void* buffer, size_t size) override
    {
        // Checked first because m_size - offset below is unsigned and would wrap to a huge count
        // for an offset past the end.
        if (offset >= m_size)
            return 0;
        size = static_cast<size_t>(std::min<uint64_t>(size, m_size - offset));
        DiscService& disc = Disc();
        // The length came as 32 bits and size is cut to what is left, so both casts keep their
        // values.
        uint64_t request = disc.StartRead(m_entry, buffer, static_cast<uint32_t>(size), static_cast<uint32_t>(offset));
        if (request == 0)
            return -1;
        // The request is asynchronous but Read is not: the calling thread sleeps in 1 ms steps
        // until the drive has an answer, and the buffer must stay valid that long.
        for (;;)
        {
            int32_t transferred = 0;
            int32_t status = disc.PollRead(request, &transferred);
            if (status == kDiscReady)
                return transferred;
            if (status != kDiscBusy)
            {
                disc.CancelRead(request);
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

private:
    int32_t m_entry;
    uint64_t m_size;
};

class MemorySource : public ByteSource
{
public:
    explicit MemorySource(std::string bytes) : m_bytes(std::move(bytes)) {}

    uint64_t Size() const override { return m_bytes.size(); }

protected:
    int64_t Read(uint64_t offset, void* buffer, size_t size) override
    {
        if (offset >= m_bytes.size())
            return 0;
        size_t count = std::min<size_t>(size, m_bytes.size() - static_cast<size_t>(offset));
        std::memcpy(buffer, m_bytes.data() + offset, count);
        return static_cast<int64_t>(count);
    }

private:
    std::string m_bytes;
};

class LocalFileSource : public ByteSource
{
public:
    LocalFileSource(int fd, uint64_t size) : m_fd(fd), m_size(size) {}
    // The source owns the descriptor, so copying is ruled out below: a second owner would close it
    // twice.
    ~LocalFileSource() override { close(m_fd); }
    LocalFileSource(const LocalFileSource&) = delete;
    LocalFileSource& operator=(const LocalFileSource&) = delete;

    uint64_t Size() const override { return m_size; }

protected:
    int64_t Read(uint64_t offset, void* buffer, size_t size) override
    {
        const ssize_t got = pread(m_fd, buffer, size, static_cast<off_t>(offset));
        return got < 0 ? -1 : static_cast<int64_t>(got);
    }

private:
    int m_fd;
    uint64_t m_size;
};
}

// A later good read does not clear the flag, so it can still be asked after a whole open has run.
int64_t ByteSource::ReadAt(uint64_t offset, void* buffer, size_t size)
{
    int64_t got = Read(offset, buffer, size);
    if (got < 0)
        m_readFailed = true;
    return got;
}

// A short read is continued from where it stopped: of 100 bytes asked, 60 then 40 delivered give
// 100; 60 then a failure give 60, and ReadFailed tells that from the end.
size_t ByteSource::ReadAll(uint64_t offset, void* buffer, size_t size)
{
    size_t done = 0;
    while (done < size)
    {
        const int64_t got = ReadAt(offset + done, static_cast<char*>(buffer) + done, size - done);
        if (got <= 0)
            break;
        done += static_cast<size_t>(got);
    }
    return done;
}

std::unique_ptr<ByteSource> OpenDiscFileSource(const std::string& path)
{
    if (!DiscStarted())
        StartDisc(std::make_unique<DiscService>(DiscService::Form::kReal));
    int32_t entry = Disc().FindEntry(path);
    uint32_t length = 0;
    if (entry < 0 || !Disc().EntryLength(entry, &length))
        return nullptr;
    return std::make_unique<DiscFileSource>(entry, length);
}

std::unique_ptr<ByteSource> MemoryByteSource(std::string bytes)
{
    return std::make_unique<MemorySource>(std::move(bytes));
}

std::unique_ptr<ByteSource> OpenLocalFileSource(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat facts;
    if (fstat(fd, &facts) != 0)
    {
        close(fd);
        return nullptr;
    }
    return std::make_unique<LocalFileSource>(fd, static_cast<uint64_t>(facts.st_size));
}
}
}
