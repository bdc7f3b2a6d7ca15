#pragma once

#include <cstdint>
#include <vector>

struct SDL_Rect;
struct SDL_Surface;
struct SDL_Window;

namespace host
{
namespace gfx
{

// The SDL window and its OpenGL 3.3 core context. Under SDL's offscreen driver the window is hidden and the
// context still works, which is how tests and unattended runs draw without a display.
class GlWindow
{
public:
    bool Open(uint32_t width, uint32_t height);
    void Close();
    bool IsOpen() const { return m_window != nullptr; }
    // Under the offscreen driver nobody sees the window.
    bool Hidden() const { return m_hidden; }

    // Any thread may draw while it holds the render mutex; the context follows it.
    bool MakeCurrent();
    void Release();

    void DrawableSize(int& width, int& height) const;
    void SwapWindow();

    // The window's own 32-bit surface (on X11 a shared-memory image) where the presenter may draw in place of
    // OpenGL; nullptr where there is none, or under a driver without a display (offscreen, dummy), whose runs keep
    // to OpenGL's picture.
    SDL_Surface* Surface();
    void ShowSurface(const std::vector<SDL_Rect>& changed);

private:
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    bool m_hasSurface = false;
    bool m_hidden = false;
};

} // namespace gfx
} // namespace host
