#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "host/codec/ByteSource.h"

namespace host
{
// How a RIFF/WAVE file stores its samples and where they are: what the game reads of its chunks before it reads a
// sample. Only 16-bit PCM and 32-bit float samples (also behind WAVE_FORMAT_EXTENSIBLE) are taken.
struct WavLayout
{
    bool isFloat = false; // 32-bit float, else 16-bit PCM
    unsigned channels = 0;
    unsigned sampleRate = 0;
    uint64_t dataOffset = 0; // where the first frame starts in the file
    // Whole frames the file holds: a data chunk cut short is read as far as the file goes.
    size_t frames = 0;

    size_t FrameBytes() const { return size_t(channels) * (isFloat ? 4 : 2); }
};

// The little-endian fields WAV files are written in.
inline uint16_t ReadLe16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t ReadLe32(const unsigned char* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// False, with `error` set, for a file that cannot be read safely.
bool ReadWavLayout(codec::ByteSource& file, WavLayout& layout, std::string& error);
}
