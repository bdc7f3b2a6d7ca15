#include "libs/vantoDisk/Loader.h"

namespace vantoDisk
{

Loader::Loader(const std::string& path) : m_source(GetSourceFor(path)), m_open(false)
{
    m_open = m_source.Open(GetFilePart(path), false);
}

Loader::~Loader()
{
    if (m_open)
        m_source.Close();
}

unsigned Loader::Read(void* dest, unsigned bytes)
{
    if (!m_open)
        return 0;
    unsigned total = 0;
    while (total < bytes)
    {
        unsigned got = m_source.Read(static_cast<char*>(dest) + total, bytes - total);
        if (got == 0)
            break; // past the end: return what there is instead of waiting for ever
        total += got;
    }
    return total;
}

} // namespace vantoDisk
