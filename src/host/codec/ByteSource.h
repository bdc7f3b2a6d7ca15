#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace host
{
namespace codec
{
// Where the codec reads a file from: positional reads that tell a failed read from the end of the file.
class ByteSource
{
public:
    virtual ~ByteSource() = default;
    // Bytes read, 0 at the end, -1 on a failed read.
    virtual int64_t ReadAt(uint64_t offset, void* buffer, size_t size) = 0;
    virtual uint64_t Size() const = 0;
};

// The disc file at path (relative to the disc root), read as it is needed; null when it cannot be opened or the
// path would leave the disc.
std::unique_ptr<ByteSource> OpenDiscFileSource(const std::string& path);
// The whole disc file read into memory first, through the same drive; null when it cannot be opened or read.
std::unique_ptr<ByteSource> LoadDiscFileSource(const std::string& path);
}
}
