#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Writes a big-endian 32-bit value into a file image, as the console's formats store them.
inline void PutBE32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = uint8_t(value >> (24 - 8 * i));
}
