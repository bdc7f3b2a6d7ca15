/*
 * Opens an SDL window with an OpenGL 3.3 core context and offers two ways to put a picture in it:
 * drawing through the context and swapping, or writing into the window's own surface and showing
 * the changed rectangles. Open settles whether the surface may be used, and a step that fails
 * there undoes the earlier ones. A thread that draws takes the context with MakeCurrent and gives
 * it up with Release before another thread can take it.
 */
#include "host/gfx/GlWindow.h"

#include "base/vantoPrintf.h"
#include "host/gfx/SurfacePresenter.h"

#include <SDL2/SDL.h>

#include <cstring>

namespace host
{
namespace gfx
{

bool GlWindow::Open(uint32_t width, uint32_t height)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        vantoPrintf("gfx: no video: %s\n", SDL_GetError());
        return false;
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    m_window = SDL_CreateWindow("Trillo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(width),
                                static_cast<int>(height), SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (m_window == nullptr)
    {
        vantoPrintf("gfx: no window: %s\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // SDL also makes the new context current on this thread, which must release it before another
    // thread can draw.
    m_context = SDL_GL_CreateContext(m_window);
    if (m_context == nullptr)
    {
        vantoPrintf("gfx: no OpenGL 3.3 core context: %s\n", SDL_GetError());
        SDL_DestroyWindow(m_window);
        // IsOpen and Close go by this pointer, so it must not outlive the window.
        m_window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // The game paces itself on the retrace clock; a second wait in the swap would halve the frame rate.
    SDL_GL_SetSwapInterval(0);
    const char* driver = SDL_GetCurrentVideoDriver();
    m_hidden = driver != nullptr && std::strcmp(driver, "offscreen") == 0;
    if (driver != nullptr && std::strcmp(driver, "x11") == 0)
    {
        // X11's own shared-memory image, never a texture of a second renderer beside this context.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // Asked for under X11 alone; with other drivers m_hasSurface stays false and Surface gives
        // nullptr.
        SDL_Surface* surface = SDL_GetWindowSurface(m_window);
        m_hasSurface = surface != nullptr && SurfacePresenter::Suits(*surface);
    }
    return true;
}

void GlWindow::Close()
{
    if (m_window == nullptr)
        return;
    SDL_GL_MakeCurrent(m_window, nullptr);
    SDL_GL_DeleteContext(m_context);
    SDL_DestroyWindow(m_window);
    m_context = nullptr;
    m_window = nullptr;
    m_hasSurface = false;
    m_hidden = false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GlWindow::MakeCurrent() { return SDL_GL_MakeCurrent(m_window, m_context) == 0; }

void GlWindow::Release() { SDL_GL_MakeCurrent(m_window, nullptr); }

void GlWindow::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(m_window, &width, &height); }

void GlWindow::SwapWindow() { SDL_GL_SwapWindow(m_window); }

SDL_Surface* GlWindow::Surface()
{
    if (!m_hasSurface)
        return nullptr;
    // A resized window gets a new surface.
    SDL_Surface* surface = SDL_GetWindowSurface(m_window);
    // The format is tested again because the surface may not be the one Open saw.
    return surface != nullptr && SurfacePresenter::Suits(*surface) ? surface : nullptr;
}

void GlWindow::ShowSurface(const std::vector<SDL_Rect>& changed)
{
    SDL_UpdateWindowSurfaceRects(m_window, changed.data(), static_cast<int>(changed.size()));
}

} // namespace gfx
} // namespace host
