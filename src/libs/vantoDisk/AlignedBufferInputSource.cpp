/*
 * Serves reads from one heap buffer and refills it from the inner source when it runs dry. m_size
 * is what the last refill delivered and m_index how much of that has been handed out, so the inner
 * position runs ahead of the caller's by m_size - m_index. Open, Close and a long Seek empty the
 * buffer, because its bytes belong to the old position.
 */
#include "libs/vantoDisk/AlignedBufferInputSource.h"

#include <cstdint>
#include <cstring>

#include "base/vantoAssert.h"

namespace vantoDisk
{

AlignedBufferInputSource::AlignedBufferInputSource(unsigned capacity, unsigned align, InputSource& next)
    : m_mem(new char[capacity + align]), m_buf(nullptr), m_capacity(capacity), m_size(0), m_index(0), m_next(next)
{
    // With align 32 and memory 16 bytes past a multiple, skip is 16. On an exact multiple skip
    // comes out as 32 and m_mem is used as it is. m_mem is kept apart from m_buf because delete[]
    // needs the original pointer.
    unsigned skip = align - unsigned(reinterpret_cast<uintptr_t>(m_mem) % align);
    VANTO_ASSERT(skip <= align);
    m_buf = skip == align ? m_mem : m_mem + skip;
}

AlignedBufferInputSource::~AlignedBufferInputSource() { delete[] m_mem; }

bool AlignedBufferInputSource::Exists(const std::string& path) { return m_next.Exists(path); }

bool AlignedBufferInputSource::Open(const std::string& path, bool writable)
{
    m_size = m_index = 0;
    return m_next.Open(path, writable);
}

void AlignedBufferInputSource::Close()
{
    m_size = m_index = 0;
    m_next.Close();
}

unsigned AlignedBufferInputSource::Read(void* dest, unsigned bytes)
{
    unsigned copied = 0;
    for (;;)
    {
        // An empty buffer gives a chunk of 0, so the first read after Open falls through to the
        // refill.
        unsigned chunk = m_size - m_index < bytes - copied ? m_size - m_index : bytes - copied;
        memcpy(static_cast<char*>(dest) + copied, m_buf + m_index, chunk);
        m_index += chunk;
        copied += chunk;
        if (copied == bytes)
            return bytes;
        unsigned remaining = m_next.Remaining();
        unsigned want = m_capacity < remaining ? m_capacity : remaining;
        m_index = 0;
        m_size = want ? m_next.Read(m_buf, want) : 0;
        if (m_size == 0)
            return copied; // the file has ended
    }
}

unsigned AlignedBufferInputSource::Write(const void*, unsigned)
{
    VANTO_ASSERT_MSG(false, "AlignedBufferInputSource cannot write");
    return 0;
}

void AlignedBufferInputSource::Delete(const std::string& path) { m_next.Delete(path); }

unsigned AlignedBufferInputSource::Remaining() const { return m_next.Remaining() + (m_size - m_index); }

unsigned AlignedBufferInputSource::Pos() const { return m_next.Pos() - (m_size - m_index); }

void AlignedBufferInputSource::Seek(int offset)
{
    if (offset >= 0 && unsigned(offset) <= m_size - m_index)
    {
        ReadAndDiscard(*this, unsigned(offset));
        return;
    }
    // Pos() depends on m_size and m_index, so the target is worked out before they are cleared.
    // With capacity 2048 and target 5000, within is 904: the inner source goes to 4096 and the
    // discard refills the block and stops at 904.
    unsigned target = unsigned(int(Pos()) + offset);
    unsigned within = target % m_capacity;
    m_next.Seek(int(target - within - m_next.Pos()));
    m_size = m_index = 0;
    ReadAndDiscard(*this, within);
}

std::string AlignedBufferInputSource::NativeFilename(const std::string& path) { return m_next.NativeFilename(path); }

} // namespace vantoDisk
