#include "libs/vantoMC/MCChecksum.h"

#include <cstdint>

namespace vantoMC
{
namespace
{
struct CrcTable
{
    uint32_t entries[256];
    CrcTable()
    {
        for (uint32_t i = 0; i < 256; ++i)
        {
            uint32_t remainder = i << 24;
            for (int bit = 0; bit < 8; ++bit)
                remainder = (remainder & 0x80000000u) ? (remainder << 1) ^ 0x04C11DB7u : remainder << 1;
            entries[i] = remainder;
        }
    }
};
}

unsigned long CalcCRC32(const void* data, int length)
{
    static const CrcTable table;
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    uint32_t crc = 0;
    for (int i = 0; i < length; ++i)
        crc = (crc << 8) ^ table.entries[((crc >> 24) ^ bytes[i]) & 0xFF];
    return crc;
}
}
