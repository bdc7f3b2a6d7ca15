#include "host/gfx/GlPresenter.h"

#include "host/gfx/GlApi.h"
#include "host/gfx/GlProgram.h"
#include "host/gfx/Letterbox.h"

namespace host
{
namespace gfx
{

namespace
{

// One triangle that covers the target; texture coordinates follow the picture's rows from the top.
const char* kFullScreenVertexShader = R"(#version 330 core
out vec2 vTexCoord;
void main() {
    vec2 corner = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vTexCoord = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The window's y grows upwards while the frame's rows run from the top.
const char* kPresentFragmentShader = R"(#version 330 core
in vec2 vTexCoord;
uniform sampler2D uFrame;
out vec4 fragColour;
void main() {
    fragColour = vec4(texture(uFrame, vec2(vTexCoord.x, 1.0 - vTexCoord.y)).rgb, 1.0);
}
)";

} // namespace

bool GlPresenter::Init(uint32_t width, uint32_t height, float gamma)
{
    m_width = width;
    m_height = height;
    const size_t pixels = static_cast<size_t>(width) * height;
    // Black until the first copy-out.
    m_picture.assign(pixels, 0xFF000000u);
    m_copied.assign(pixels, 0xFF000000u);
    m_levels.reset();
    m_shown.clear();
    if (gamma != 1.0f)
    {
        m_levels.reset(new ShownLevels(gamma));
        m_shown.assign(pixels, 0xFF000000u);
    }
    m_presentProgram = BuildGlProgram(kFullScreenVertexShader, kPresentFragmentShader);
    if (m_presentProgram == 0)
        return false;
    glUseProgram(m_presentProgram);
    glUniform1i(glGetUniformLocation(m_presentProgram, "uFrame"), 0);
    m_frameTexture = BuildRgbTarget(width, height, GL_LINEAR);
    m_frameTextureCurrent = false;
    glGenFramebuffers(1, &m_pictureFramebuffer);
    m_attachedPicture = 0;
    glGenVertexArrays(1, &m_vertexArray);
    return true;
}

void GlPresenter::Shutdown()
{
    glDeleteVertexArrays(1, &m_vertexArray);
    glDeleteFramebuffers(1, &m_pictureFramebuffer);
    glDeleteTextures(1, &m_frameTexture);
    glDeleteProgram(m_presentProgram);
    m_vertexArray = m_pictureFramebuffer = m_attachedPicture = m_frameTexture = m_presentProgram = 0;
}

// Reading the picture back and filtering it on the processor costs a software rasteriser far less than a filter
// pass drawn over the whole frame buffer, and the window's surface wants the pixels on the processor anyway.
void GlPresenter::CopyOut(uint32_t pictureTexture)
{
    glBindFramebuffer(GL_FRAMEBUFFER, m_pictureFramebuffer);
    if (pictureTexture != m_attachedPicture)
    {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pictureTexture, 0);
        m_attachedPicture = pictureTexture;
    }
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, static_cast<GLsizei>(m_width), static_cast<GLsizei>(m_height), GL_BGRA, GL_UNSIGNED_BYTE,
                 m_picture.data());
    FilterCopiedRows(m_picture.data(), m_width, m_height, m_copied.data());
    if (m_levels)
        ShowThroughLevels(m_copied.data(), static_cast<uint32_t>(m_copied.size()), *m_levels, m_shown.data());
    m_frameTextureCurrent = false;
}

void GlPresenter::ReadCopiedOut(std::vector<uint8_t>& rgb) const
{
    rgb.resize(m_copied.size() * 3);
    uint8_t* out = rgb.data();
    for (uint32_t pixel : m_copied)
    {
        *out++ = static_cast<uint8_t>(pixel >> 16);
        *out++ = static_cast<uint8_t>(pixel >> 8);
        *out++ = static_cast<uint8_t>(pixel);
    }
}

void GlPresenter::Present(int windowWidth, int windowHeight, bool widescreen, bool black)
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const PictureArea area = Letterbox(windowWidth, windowHeight, widescreen);
    const int width = area.width;
    const int height = area.height;
    // A window of the set's shape is covered by the picture; only black or the bars of another shape are cleared.
    if (black || width != windowWidth || height != windowHeight)
    {
        glViewport(0, 0, windowWidth, windowHeight);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    if (black || width <= 0 || height <= 0)
        return;
    glViewport(area.x, windowHeight - area.y - height, width, height);
    glUseProgram(m_presentProgram);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_frameTexture);
    if (!m_frameTextureCurrent)
    {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(m_width), static_cast<GLsizei>(m_height), GL_BGRA,
                        GL_UNSIGNED_BYTE, Shown().data());
        m_frameTextureCurrent = true;
    }
    glBindVertexArray(m_vertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

} // namespace gfx
} // namespace host
