#pragma once

#include <cstdint>
#include <vector>

namespace host
{
namespace gfx
{

// The copy-out and the television: the finished picture is copied through the vertical flicker filter into the
// frame buffer, which is then shown letterboxed at the set's aspect ratio, through the video output's gamma. Needs a
// current context.
class GlPresenter
{
public:
    bool Init(uint32_t width, uint32_t height, float gamma);
    void Shutdown();

    void CopyOut(uint32_t pictureTexture);
    // The copied-out picture as RGB rows from the top.
    void ReadCopiedOut(std::vector<uint8_t>& rgb) const;
    // The frame buffer as the set shows it (through its gamma), rows from the top, each pixel's bytes blue, green,
    // red and a full alpha: the layout of a 32-bit window surface.
    void ReadShown(std::vector<uint32_t>& pixels) const;
    // black: the set shows black (before the first swap).
    void Present(int windowWidth, int windowHeight, bool widescreen, bool black);

private:
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    uint32_t m_frameTexture = 0;
    // The frame buffer as the set shows it, through a gamma other than 1.0; 0 when the set shows the frame buffer.
    uint32_t m_shownTexture = 0;
    uint32_t m_framebuffer = 0;
    uint32_t m_copyProgram = 0;
    uint32_t m_presentProgram = 0;
    uint32_t m_vertexArray = 0;
};

} // namespace gfx
} // namespace host
