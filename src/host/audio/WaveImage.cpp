/*
 * Walks the chunks of a RIFF/WAVE image in memory, takes the format from the "fmt " chunk and
 * stops at the first "data" chunk. The result points into the caller's image, which must outlive
 * it. Fields may already be filled in when the parse returns false.
 */
#include "host/audio/WaveImage.h"

#include <cstring>

namespace host
{
namespace
{
uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
}

bool ParseWaveImage(const void* data, size_t bytes, WaveImage& image)
{
    const auto* base = static_cast<const uint8_t*>(data);
    if (!base || bytes < 12 || std::memcmp(base, "RIFF", 4) != 0 || std::memcmp(base + 8, "WAVE", 4) != 0)
        return false;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= bytes)
    {
        const uint8_t* chunk = base + at;
        size_t size = Le32(chunk + 4);
        // Cannot wrap below zero, as the loop condition leaves room for the 8-byte chunk header.
        size_t room = bytes - at - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0)
        {
            if (size < 16 || size > room)
                return false;
            unsigned format = Le16(chunk + 8);
            image.channels = Le16(chunk + 10);
            image.rate = Le32(chunk + 12);
            unsigned bits = Le16(chunk + 22);
            if (format != 1 || bits != 16 || image.channels < 1 || image.channels > 2 || image.rate == 0 ||
                image.rate > 192000)
                return false;
            haveFormat = true;
        }
        else if (std::memcmp(chunk, "data", 4) == 0)
        {
            if (!haveFormat)
                return false;
            size_t used = size < room ? size : room;
            // 16-bit samples are read in place; an odd image address cannot hold them.
            if (reinterpret_cast<uintptr_t>(chunk + 8) % alignof(int16_t) != 0)
                return false;
            image.pcm = reinterpret_cast<const int16_t*>(chunk + 8);
            // An incomplete last frame is dropped: 10 bytes of stereo give 2 frames.
            image.frames = static_cast<unsigned>(used / (2 * image.channels));
            return true;
        }
        if (size > room)
            return false;
        // Chunks are padded to an even length: one of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return false;
}
}
