/*
 * Gives a video decoder one zeroed block for its frame planes and converts the current frame to
 * RGBA. Create takes the sizes from the first plane set and cuts the block into equal frames, each
 * holding Y, A, cR and cB in that order. Draw picks a set by frame number, and Free releases the
 * whole block. Create overwrites base_ptr, so a set that holds a block must be freed before it is
 * created again.
 */
#include "main/video/BinkTextures.h"

#include "main/video/YCbCrToRgb.h"

#include <cstring>

namespace
{
constexpr unsigned int kMaxPlanePitch = 1024;
constexpr uintptr_t kPlaneAlignment = 128;

// Row pitches and padded plane sizes in bytes, the same for each frame. The two chroma planes
// share one size, so room for both is kept even when only one is wanted.
struct Layout
{
    unsigned int yaPitch;
    unsigned int aWidth;
    unsigned int chromaPitch;
    unsigned int ySize, aSize, chromaSize;
};

Layout CalcLayout(const BINKFRAMEBUFFERS& buffers)
{
    const BINKFRAMEPLANESET& planes = buffers.Frames[0];
    Layout layout{};
    // Alpha alone still sets yaPitch, so the width limit in Create covers it too.
    bool yOrA = planes.YPlane.Allocate || planes.APlane.Allocate;
    layout.yaPitch = yOrA ? buffers.YABufferWidth : 0;
    layout.aWidth = planes.APlane.Allocate ? buffers.YABufferWidth : 0;
    layout.chromaPitch = (planes.cRPlane.Allocate || planes.cBPlane.Allocate) ? buffers.cRcBBufferWidth : 0;
    layout.ySize = planes.YPlane.Allocate ? divisible128(layout.yaPitch * buffers.YABufferHeight) : 0;
    layout.aSize = divisible128(layout.aWidth * buffers.YABufferHeight);
    layout.chromaSize = divisible128(layout.chromaPitch * buffers.cRcBBufferHeight);
    return layout;
}

void PlacePlane(BINKPLANE& plane, uint8_t* at, unsigned int pitch)
{
    // A plane the decoder did not ask for gets a null buffer, which Draw tests for.
    plane.Buffer = plane.Allocate ? at : nullptr;
    plane.BufferPitch = plane.Allocate ? pitch : 0;
}
}

// 130 gives 257, which is cut to 256; 128 stays 128. Padding each plane this way keeps the next
// one aligned.
unsigned int divisible128(unsigned int v) { return (v + 127u) & ~127u; }

bool Create_Bink_textures(BINKTEXTURESET* set)
{
    BINKFRAMEBUFFERS& buffers = set->bink_buffers;
    Layout layout = CalcLayout(buffers);
    // The frame count is checked here because it bounds the loop over Frames below.
    if (layout.yaPitch > kMaxPlanePitch || buffers.TotalFrames < 1 || buffers.TotalFrames > BINKMAXFRAMEBUFFERS)
        return false;
    set->framesize = layout.ySize + layout.aSize + 2 * layout.chromaSize;
    // The 127 spare bytes let the first frame move up to a multiple of 128: a block at 0x1010
    // starts its planes at 0x1080. base_ptr keeps the address radmalloc gave, which radfree needs.
    size_t bytes = static_cast<size_t>(set->framesize) * buffers.TotalFrames + kPlaneAlignment - 1;
    set->base_ptr = radmalloc(static_cast<unsigned int>(bytes));
    if (!set->base_ptr)
    {
        Free_Bink_textures(set);
        return false;
    }
    std::memset(set->base_ptr, 0, bytes);
    uintptr_t aligned = (reinterpret_cast<uintptr_t>(set->base_ptr) + kPlaneAlignment - 1) & ~(kPlaneAlignment - 1);
    auto* frame = reinterpret_cast<uint8_t*>(aligned);
    for (int i = 0; i < buffers.TotalFrames; ++i, frame += set->framesize)
    {
        BINKFRAMEPLANESET& planes = buffers.Frames[i];
        PlacePlane(planes.YPlane, frame, layout.yaPitch);
        PlacePlane(planes.APlane, frame + layout.ySize, layout.aWidth);
        PlacePlane(planes.cRPlane, frame + layout.ySize + layout.aSize, layout.chromaPitch);
        PlacePlane(planes.cBPlane, frame + layout.ySize + layout.aSize + layout.chromaSize, layout.chromaPitch);
    }
    return true;
}

void Free_Bink_textures(BINKTEXTURESET* set)
{
    if (set->base_ptr)
        radfree(set->base_ptr);
    // Makes a second Free do nothing and Draw return early. The plane pointers keep their old
    // values, so base_ptr is the one to test.
    set->base_ptr = nullptr;
}

void Draw_Bink_textures(BINKTEXTURESET* set, unsigned int width, unsigned int height, uint8_t* rgba,
                        unsigned int rgbaPitch)
{
    if (!set->base_ptr || width == 0 || height == 0)
        return;
    const BINKFRAMEPLANESET& planes = set->bink_buffers.Frames[set->bink_buffers.FrameNum % BINKMAXFRAMEBUFFERS];
    if (!planes.YPlane.Buffer || !planes.cRPlane.Buffer || !planes.cBPlane.Buffer)
        return;
    // Takes cB before cR, the reverse of their order in the block. One chroma pitch serves both
    // because Create gives them the same; the alpha plane is not passed on.
    ConvertYCbCr420ToRgba(
        static_cast<const uint8_t*>(planes.YPlane.Buffer), static_cast<int>(planes.YPlane.BufferPitch),
        static_cast<const uint8_t*>(planes.cBPlane.Buffer), static_cast<const uint8_t*>(planes.cRPlane.Buffer),
        static_cast<int>(planes.cRPlane.BufferPitch), width, height, rgba, static_cast<int>(rgbaPitch));
}
