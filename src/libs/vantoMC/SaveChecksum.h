#pragma once

namespace vantoMC
{
// CRC-32 stored after every save file: polynomial 0x04C11DB7, most significant bit first,
// initial value 0, no final XOR. Not the zlib CRC: profiles written by other builds of the game
// carry this one.
unsigned long CalcCRC32(const void* data, int length);
}  // namespace vantoMC
