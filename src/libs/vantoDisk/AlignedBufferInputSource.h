#pragma once
// Read-ahead in front of another source: inner reads always go to an aligned buffer in blocks of
// the buffer's capacity, so the inner source only ever sees aligned, block-sized transfers.

#include "libs/vantoDisk/InputSource.h"

namespace vantoDisk
{

class AlignedBufferInputSource : public InputSource
{
public:
    AlignedBufferInputSource(unsigned capacity, unsigned align, InputSource& next);
    ~AlignedBufferInputSource() override;
    AlignedBufferInputSource(const AlignedBufferInputSource&) = delete;
    AlignedBufferInputSource& operator=(const AlignedBufferInputSource&) = delete;

    bool Exists(const std::string& path) override;
    bool Open(const std::string& path, bool writable) override;
    void Close() override;
    unsigned Read(void* dest, unsigned bytes) override;
    unsigned Write(const void* src, unsigned bytes) override;
    void Delete(const std::string& path) override;
    unsigned Remaining() const override;
    unsigned Pos() const override;
    void Seek(int offset) override;
    std::string NativeFilename(const std::string& path) override;

private:
    char* m_mem;
    char* m_buf;
    unsigned m_capacity;
    unsigned m_size;
    unsigned m_index;
    InputSource& m_next;
};

} // namespace vantoDisk
