#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace host
{
namespace codec
{
// Where the codec reads a file from: positional reads that tell a failed read from the end of the file. The
// caller opens the file and keeps a share of the source, so after a failed open it can still ask why.
class ByteSource
{
public:
    virtual ~ByteSource() = default;
    // Bytes read, 0 at the end, -1 on a failed read.
    int64_t ReadAt(uint64_t offset, void* buffer, size_t size);
    // Reads on until `size` bytes, the end or a failed read; the bytes read.
    size_t ReadAll(uint64_t offset, void* buffer, size_t size);
    virtual uint64_t Size() const = 0;
    // Some read has failed (the drive could not deliver); reaching the end is no failure.
    bool ReadFailed() const { return m_readFailed.load(); }

protected:
    virtual int64_t Read(uint64_t offset, void* buffer, size_t size) = 0;

private:
    std::atomic<bool> m_readFailed{false};
};

// The disc file at path (relative to the disc root), read by position straight from the drive as it is needed, as
// the console's codec reads the disc itself: a drive error is a failed read. Null when the disc has no such file or
// the path would leave the disc.
std::unique_ptr<ByteSource> OpenDiscFileSource(const std::string& path);
// Bytes the caller has read already.
std::unique_ptr<ByteSource> MemoryByteSource(std::string bytes);
// A file of the host's own file system at path, as it stands (no disc root, no host folder), held open and read by
// position. Null when it cannot be opened.
std::unique_ptr<ByteSource> OpenLocalFileSource(const std::string& path);
}
}
