#include "host/codec/ByteSource.h"

#include "host/settings/Settings.h"
#include "main/io/GameFile.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host
{
namespace codec
{
namespace
{
// Reads straight from the disc root until the disc file sources land; the same confinement as ReadGameFile.
class DiscFileSource : public ByteSource
{
public:
    DiscFileSource(int fd, uint64_t size) : m_fd(fd), m_size(size) {}
    ~DiscFileSource() override { close(m_fd); }

    int64_t ReadAt(uint64_t offset, void* buffer, size_t size) override
    {
        ssize_t got = pread(m_fd, buffer, size, static_cast<off_t>(offset));
        return got < 0 ? -1 : static_cast<int64_t>(got);
    }
    uint64_t Size() const override { return m_size; }

private:
    int m_fd;
    uint64_t m_size;
};

class MemorySource : public ByteSource
{
public:
    explicit MemorySource(std::string bytes) : m_bytes(std::move(bytes)) {}

    int64_t ReadAt(uint64_t offset, void* buffer, size_t size) override
    {
        if (offset >= m_bytes.size())
            return 0;
        size_t count = std::min<size_t>(size, m_bytes.size() - static_cast<size_t>(offset));
        std::memcpy(buffer, m_bytes.data() + offset, count);
        return static_cast<int64_t>(count);
    }
    uint64_t Size() const override { return m_bytes.size(); }

private:
    std::string m_bytes;
};

bool LeavesDisc(const std::string& path)
{
    size_t start = 0;
    while (start <= path.size())
    {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        if (path.compare(start, end - start, "..") == 0 && end - start == 2)
            return true;
        start = end + 1;
    }
    return false;
}
}

std::unique_ptr<ByteSource> OpenDiscFileSource(const std::string& path)
{
    if (LeavesDisc(path))
        return nullptr;
    std::string full = Settings().discRoot + (path.empty() || path[0] != '/' ? "/" : "") + path;
    int fd = open(full.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    {
        close(fd);
        return nullptr;
    }
    return std::make_unique<DiscFileSource>(fd, static_cast<uint64_t>(info.st_size));
}

std::unique_ptr<ByteSource> LoadDiscFileSource(const std::string& path)
{
    std::string bytes;
    if (!ReadGameFile(path, bytes))
        return nullptr;
    return std::make_unique<MemorySource>(std::move(bytes));
}
}
}
