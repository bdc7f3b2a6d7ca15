/*
 * Computes a save file's CRC-32 one byte at a time, using a 256-entry table worked out at compile
 * time.
 */
#include "libs/vantoMC/SaveChecksum.h"

#include <array>

namespace
{
const unsigned int kPolynomial = 0x04C11DB7;

constexpr std::array<unsigned int, 256> BuildTable()
{
    std::array<unsigned int, 256> table{};
    for (unsigned int i = 0; i < 256; ++i)
    {
        unsigned int remainder = i << 24;
        for (int bit = 0; bit < 8; ++bit)
        {
            remainder = (remainder & 0x80000000u) ? (remainder << 1) ^ kPolynomial : remainder << 1;
        }
        table[i] = remainder;
    }
    return table;
}

constexpr std::array<unsigned int, 256> kTable = BuildTable();
}  // namespace

namespace vantoMC
{
unsigned long CalcCRC32(const void* data, int length)
{
    const unsigned char* p = static_cast<const unsigned char*>(data);
    unsigned int crc = 0;
    for (int i = 0; i < length; ++i)
    {
        // With crc held in 32 bits, crc >> 24 is at most 255, so the XOR with a byte stays inside
        // the table without a mask; a wider type would break that.
        crc = (crc << 8) ^ kTable[(crc >> 24) ^ p[i]];
    }
    return crc;
}
}  // namespace vantoMC
