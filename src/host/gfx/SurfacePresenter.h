#pragma once

#include "host/gfx/FrameUpscaler.h"

#include <cstdint>
#include <vector>

struct SDL_Rect;
struct SDL_Surface;

namespace host
{
namespace gfx
{

// The set shown in the window's own surface, scaled there by the processor. Under a software rasteriser every
// pixel OpenGL writes into a window costs more than scaling it here, so the frame buffer is read back instead and
// no OpenGL draw touches the window. The bars of another shape are cleared only when the window's size or the
// shape changes.
class SurfacePresenter
{
public:
    // Whether the surface's pixels are 32 bits with blue in the first byte, as GlPresenter::Shown gives them.
    static bool Suits(const SDL_Surface& surface);

    // frame: the frame buffer's pixels as the set shows them, rows from the top; nullptr: the set shows black.
    // changed: the parts of the surface now to be shown.
    void Present(SDL_Surface& surface, const uint32_t* frame, uint32_t frameWidth, uint32_t frameHeight,
                 bool widescreen, std::vector<SDL_Rect>& changed);

private:
    FrameUpscaler m_upscaler;
    // The surface and shape whose bars are black already.
    const SDL_Surface* m_clearedSurface = nullptr;
    int m_clearedWidth = 0, m_clearedHeight = 0;
    bool m_clearedWidescreen = false;
};

} // namespace gfx
} // namespace host
