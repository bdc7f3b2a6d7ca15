#pragma once

#include <cstddef>
#include <cstdint>

namespace host
{
// The PCM of a RIFF/WAVE image: 16-bit, one or two channels, read in place.
struct WaveImage
{
    const int16_t* pcm = nullptr;
    unsigned frames = 0;
    unsigned channels = 0;
    unsigned rate = 0;
};

// False unless the image is 16-bit PCM WAVE with a format and a data chunk. A data chunk that claims more bytes
// than the image holds is cut to what is there.
bool ParseWaveImage(const void* data, size_t bytes, WaveImage& image);
}
