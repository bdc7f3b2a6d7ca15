/*
 * Computes the save files' CRC-32 eight bytes at a time from tables built once, then finishes byte
 * by byte. The result can be compared directly with the value StoredCRC32 assembles from a file's
 * last four bytes.
 */
#include "libs/vantoMC/MCChecksum.h"

#include <cstdint>

namespace vantoMC
{
namespace
{
// Eight tables let the loop take eight bytes a step (a whole profile is 256 KB, checked on every load and save):
// entries[0] is the one-byte table, entries[k] advances its entry through k more zero bytes.
struct CrcTables
{
    uint32_t entries[8][256];
    CrcTables()
    {
        for (uint32_t i = 0; i < 256; ++i)
        {
            uint32_t remainder = i << 24;
            for (int bit = 0; bit < 8; ++bit)
                remainder = (remainder & 0x80000000u) ? (remainder << 1) ^ 0x04C11DB7u : remainder << 1;
            entries[0][i] = remainder;
        }
        // Each table is made from the one before by pushing a zero byte through it, so entries[0]
        // must be complete first.
        for (int k = 1; k < 8; ++k)
            for (uint32_t i = 0; i < 256; ++i)
            {
                const uint32_t previous = entries[k - 1][i];
                entries[k][i] = (previous << 8) ^ entries[0][previous >> 24];
            }
    }
};
}

unsigned long CalcCRC32(const void* data, int length)
{
    static const CrcTables tables;
    const auto& t = tables.entries;
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    uint32_t crc = 0;
    int i = 0;
    for (; i + 8 <= length; i += 8)
    {
        const uint8_t* b = bytes + i;
        // The running CRC overlaps only the first four of the eight bytes. b[0] has seven bytes
        // after it and so uses t[7], while b[7] has none and uses t[0].
        const uint32_t high = crc ^ (uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3]);
        const uint32_t low = uint32_t(b[4]) << 24 | uint32_t(b[5]) << 16 | uint32_t(b[6]) << 8 | b[7];
        crc = t[7][high >> 24] ^ t[6][(high >> 16) & 0xFF] ^ t[5][(high >> 8) & 0xFF] ^ t[4][high & 0xFF] ^
              t[3][low >> 24] ^ t[2][(low >> 16) & 0xFF] ^ t[1][(low >> 8) & 0xFF] ^ t[0][low & 0xFF];
    }
    // A length of 20 takes two eight-byte steps and leaves four bytes for this loop; a length of 0
    // returns 0.
    for (; i < length; ++i)
        crc = (crc << 8) ^ t[0][((crc >> 24) ^ bytes[i]) & 0xFF];
    return crc;
}

unsigned long StoredCRC32(const unsigned char* stored)
{
    return (static_cast<unsigned long>(stored[0]) << 24) | (static_cast<unsigned long>(stored[1]) << 16) |
           (static_cast<unsigned long>(stored[2]) << 8) | static_cast<unsigned long>(stored[3]);
}
}
