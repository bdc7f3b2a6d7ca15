/*
 * Computes the common reflected CRC-32 a byte at a time from a 256-entry table, but folds each
 * byte first. Data with capitals or forward slashes therefore hashes differently from a plain
 * CRC-32, also when it is binary.
 */
#include "libs/vantoFormats/Crc32.h"

#include <cstring>

namespace
{
struct CrcTable
{
    unsigned int entries[256];

    CrcTable()
    {
        for (unsigned int n = 0; n < 256; ++n)
        {
            // Entry 128 shifts right seven times to reach 1, and the eighth step gives 0xEDB88320.
            unsigned int c = n;
            for (int k = 0; k < 8; ++k)
            {
                c = (c & 1u) ? (0xEDB88320u ^ (c >> 1)) : (c >> 1);
            }
            entries[n] = c;
        }
    }
};

const CrcTable& Table()
{
    // Built on first use, so hashing from another file's static initialiser finds a filled table.
    static const CrcTable table;
    return table;
}

// Only ASCII letters fold; the C library's tolower would follow the host locale.
unsigned char FoldByte(unsigned char b)
{
    if (b >= 'A' && b <= 'Z')
    {
        b = static_cast<unsigned char>(b - 'A' + 'a');
    }
    if (b == '/')
    {
        b = '\\';
    }
    return b;
}
} // namespace

unsigned int crc32(const void* data, unsigned int length)
{
    const CrcTable& table = Table();
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    unsigned int c = 0xFFFFFFFFu;
    for (unsigned int i = 0; i < length; ++i)
    {
        c = table.entries[(c ^ FoldByte(bytes[i])) & 0xFFu] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFu;
}

unsigned int Crc32StringA(const char* s)
{
    if (s == nullptr)
    {
        return 0xFFFFFFFFu;
    }
    return crc32(s, static_cast<unsigned int>(std::strlen(s)));
}
