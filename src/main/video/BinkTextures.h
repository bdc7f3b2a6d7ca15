#pragma once

#include "host/codec/Bink.h"

#include <cstdint>

// The codec's frame planes for one video. Here the decoder writes plain planes, so drawing a frame is its
// conversion to RGB into the caller's picture.
struct BINKTEXTURESET
{
    BINKFRAMEBUFFERS bink_buffers;
    void* base_ptr;
    unsigned int framesize;
};

// Lays out and allocates the planes the codec asked for (BinkGetFrameBuffersInfo filled bink_buffers); false,
// with nothing allocated, when a plane row is wider than 1024 or memory runs out.
bool Create_Bink_textures(BINKTEXTURESET* set);
void Free_Bink_textures(BINKTEXTURESET* set);
// Converts plane set FrameNum, width x height, to RGBA8 rows of rgbaPitch bytes.
void Draw_Bink_textures(BINKTEXTURESET* set, unsigned int width, unsigned int height, uint8_t* rgba,
                        unsigned int rgbaPitch);

// The smallest multiple of 128 not below v.
unsigned int divisible128(unsigned int v);
