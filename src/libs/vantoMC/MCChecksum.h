#pragma once

// CRC-32 of save files: polynomial 0x04C11DB7, most significant bit first, initial value 0, no final XOR.
namespace vantoMC
{
unsigned long CalcCRC32(const void* data, int length);
// The checksum stored after a data file's bytes: four bytes, most significant first.
unsigned long StoredCRC32(const unsigned char* stored);
}
