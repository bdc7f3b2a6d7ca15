#include "host/codec/ByteSource.h"

#include "host/disc/Disc.h"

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
// Reads through the host drive by position, as the console's codec reads the disc itself: a drive error is a failed
// read, which the video recovers from.
class DiscFileSource : public ByteSource
{
public:
    DiscFileSource(int32_t entry, uint64_t size) : m_entry(entry), m_size(size) {}

    int64_t ReadAt(uint64_t offset, void* buffer, size_t size) override
    {
        if (offset >= m_size)
            return 0;
        size = static_cast<size_t>(std::min<uint64_t>(size, m_size - offset));
        DiscService& disc = Disc();
        uint64_t request = disc.StartRead(m_entry, buffer, static_cast<uint32_t>(size), static_cast<uint32_t>(offset));
        if (request == 0)
            return -1;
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
    uint64_t Size() const override { return m_size; }

private:
    int32_t m_entry;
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

std::unique_ptr<ByteSource> LoadDiscFileSource(const std::string& path)
{
    std::unique_ptr<ByteSource> disc = OpenDiscFileSource(path);
    if (!disc)
        return nullptr;
    std::string bytes(static_cast<size_t>(disc->Size()), '\0');
    size_t filled = 0;
    while (filled < bytes.size())
    {
        int64_t read = disc->ReadAt(filled, &bytes[filled], bytes.size() - filled);
        if (read <= 0)
            return nullptr;
        filled += static_cast<size_t>(read);
    }
    return std::make_unique<MemorySource>(std::move(bytes));
}
}
}
