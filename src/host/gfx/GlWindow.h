#pragma once

#include <cstdint>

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

    // Any thread may draw while it holds the render mutex; the context follows it.
    bool MakeCurrent();
    void Release();

    void DrawableSize(int& width, int& height) const;
    void SwapWindow();

private:
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
};

} // namespace gfx
} // namespace host
