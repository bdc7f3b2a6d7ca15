/*
 * Scales a frame into the letterboxed part of a window surface and reports which rectangles to
 * show. It remembers the surface, size and shape it last blackened, so while these stay the same
 * only the picture is rewritten.
 */
#include "host/gfx/SurfacePresenter.h"

#include "host/gfx/Letterbox.h"

#include <SDL2/SDL.h>

#include <cstring>

namespace host
{
namespace gfx
{

bool SurfacePresenter::Suits(const SDL_Surface& surface)
{
    // A surface that needs locking is refused because Present writes to its pixels without a lock.
    const SDL_PixelFormat& format = *surface.format;
    return format.BytesPerPixel == 4 && format.Rmask == 0xFF0000u && format.Gmask == 0xFF00u && format.Bmask == 0xFFu &&
           !SDL_MUSTLOCK(&surface);
}

void SurfacePresenter::Present(SDL_Surface& surface, const uint32_t* frame, uint32_t frameWidth, uint32_t frameHeight,
                               bool widescreen, std::vector<SDL_Rect>& changed)
{
    changed.clear();
    const PictureArea area = Letterbox(surface.w, surface.h, widescreen);
    const bool cleared = &surface == m_clearedSurface && surface.w == m_clearedWidth && surface.h == m_clearedHeight &&
                         widescreen == m_clearedWidescreen;
    auto* pixels = static_cast<uint8_t*>(surface.pixels);
    const size_t pitch = static_cast<size_t>(surface.pitch);
    // A null frame blackens everything each time, picture included.
    if (frame == nullptr || !cleared)
    {
        for (int y = 0; y < surface.h; ++y)
            std::memset(pixels + y * pitch, 0, static_cast<size_t>(surface.w) * 4);
        m_clearedSurface = &surface;
        m_clearedWidth = surface.w;
        m_clearedHeight = surface.h;
        m_clearedWidescreen = widescreen;
        changed.push_back({0, 0, surface.w, surface.h});
    }
    if (frame == nullptr || area.width <= 0 || area.height <= 0)
        return;
    // A 4:3 picture in an 800x480 surface is 640x480 at x 80, so its rows start 320 bytes in.
    m_upscaler.Upscale(frame, frameWidth, frameHeight, pixels + area.y * pitch + static_cast<size_t>(area.x) * 4, pitch,
                       static_cast<uint32_t>(area.width), static_cast<uint32_t>(area.height));
    // After a clear the list already holds the whole surface, which covers the picture.
    if (changed.empty())
        changed.push_back({area.x, area.y, area.width, area.height});
}

} // namespace gfx
} // namespace host
