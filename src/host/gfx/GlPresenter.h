#pragma once

#include "host/gfx/CopyFilter.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace host
{
namespace gfx
{

// The copy-out and the television: the finished picture is read back and copied through the vertical flicker
// filter into the frame buffer, which is then shown letterboxed at the set's aspect ratio, through the video
// output's gamma. Needs a current context.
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
    const std::vector<uint32_t>& Shown() const { return m_levels ? m_shown : m_copied; }
    // black: the set shows black (before the first swap).
    void Present(int windowWidth, int windowHeight, bool widescreen, bool black);

private:
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    // The picture as read back, then the frame buffer it is copied into, in the layout of Shown.
    std::vector<uint32_t> m_picture;
    std::vector<uint32_t> m_copied;
    // Through a gamma other than 1.0, the levels and the frame buffer as they make it look; none where the set
    // shows the frame buffer as it is.
    std::unique_ptr<ShownLevels> m_levels;
    std::vector<uint32_t> m_shown;
    // What the window is drawn from when OpenGL draws it, given the shown frame when it is first drawn.
    uint32_t m_frameTexture = 0;
    bool m_frameTextureCurrent = false;
    uint32_t m_pictureFramebuffer = 0;
    uint32_t m_attachedPicture = 0;
    uint32_t m_presentProgram = 0;
    uint32_t m_vertexArray = 0;
};

} // namespace gfx
} // namespace host
