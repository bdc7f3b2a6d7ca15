#include "host/gfx/GlPresenter.h"

#include "host/gfx/GlApi.h"
#include "host/gfx/GlProgram.h"
#include "host/gfx/Letterbox.h"

#include <cmath>
#include <cstddef>
#include <string>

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

// The copy filter's seven taps 4, 8, 12, 16, 12, 8, 4 fall on the rows above, at and below: 12, 40, 12 of 64.
// Through a gamma other than 1.0 the copy also writes the frame buffer as the set shows it: the video output's
// gamma applies to the frame buffer's pixels, before the set scales them to its screen, and on a picture a third
// the size of the window. The gamma is a table of what each of a channel's 256 levels shows at, looked up by the
// level the copy stores: a software rasteriser reads it faster than it raises every channel to a power.
const char* kCopyFragmentShader = R"(
uniform sampler2D uPicture;
layout(location = 0) out vec4 copied;
#ifdef GAMMA
uniform float uShownLevels[256];
layout(location = 1) out vec4 shown;
#endif
void main() {
    ivec2 size = textureSize(uPicture, 0);
    ivec2 p = ivec2(gl_FragCoord.xy);
    vec3 above = texelFetch(uPicture, ivec2(p.x, max(p.y - 1, 0)), 0).rgb;
    vec3 here = texelFetch(uPicture, p, 0).rgb;
    vec3 below = texelFetch(uPicture, ivec2(p.x, min(p.y + 1, size.y - 1)), 0).rgb;
    vec3 filtered = (above * 12.0 + here * 40.0 + below * 12.0) / 64.0;
    copied = vec4(filtered, 1.0);
#ifdef GAMMA
    ivec3 level = ivec3(filtered * 255.0 + 0.5);
    shown = vec4(uShownLevels[level.r], uShownLevels[level.g], uShownLevels[level.b], 1.0);
#endif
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
    const bool throughGamma = gamma != 1.0f;
    const std::string copySource =
        std::string("#version 330 core\n") + (throughGamma ? "#define GAMMA\n" : "") + kCopyFragmentShader;
    m_copyProgram = BuildGlProgram(kFullScreenVertexShader, copySource.c_str());
    m_presentProgram = BuildGlProgram(kFullScreenVertexShader, kPresentFragmentShader);
    if (m_copyProgram == 0 || m_presentProgram == 0)
    {
        Shutdown();
        return false;
    }
    glUseProgram(m_copyProgram);
    glUniform1i(glGetUniformLocation(m_copyProgram, "uPicture"), 0);
    if (throughGamma)
    {
        float shownLevels[256];
        for (int level = 0; level < 256; ++level)
            shownLevels[level] = std::round(255.0f * std::pow(level / 255.0f, 1.0f / gamma)) / 255.0f;
        glUniform1fv(glGetUniformLocation(m_copyProgram, "uShownLevels"), 256, shownLevels);
    }
    glUseProgram(m_presentProgram);
    glUniform1i(glGetUniformLocation(m_presentProgram, "uFrame"), 0);
    m_frameTexture = BuildRgbTarget(width, height, GL_LINEAR);
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_frameTexture, 0);
    if (throughGamma)
    {
        m_shownTexture = BuildRgbTarget(width, height, GL_LINEAR);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, m_shownTexture, 0);
        const GLenum outputs[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
        glDrawBuffers(2, outputs);
    }
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glGenVertexArrays(1, &m_vertexArray);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void GlPresenter::Shutdown()
{
    glDeleteVertexArrays(1, &m_vertexArray);
    glDeleteFramebuffers(1, &m_framebuffer);
    glDeleteTextures(1, &m_frameTexture);
    glDeleteTextures(1, &m_shownTexture);
    glDeleteProgram(m_copyProgram);
    glDeleteProgram(m_presentProgram);
    m_vertexArray = m_framebuffer = m_frameTexture = m_shownTexture = m_copyProgram = m_presentProgram = 0;
}

void GlPresenter::CopyOut(uint32_t pictureTexture)
{
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glViewport(0, 0, static_cast<GLsizei>(m_width), static_cast<GLsizei>(m_height));
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glUseProgram(m_copyProgram);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, pictureTexture);
    glBindVertexArray(m_vertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

void GlPresenter::ReadCopiedOut(std::vector<uint8_t>& rgb) const
{
    rgb.resize(static_cast<size_t>(m_width) * m_height * 3);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, static_cast<GLsizei>(m_width), static_cast<GLsizei>(m_height), GL_RGB, GL_UNSIGNED_BYTE,
                 rgb.data());
}

void GlPresenter::ReadShown(std::vector<uint32_t>& pixels) const
{
    pixels.resize(static_cast<size_t>(m_width) * m_height);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glReadBuffer(m_shownTexture != 0 ? GL_COLOR_ATTACHMENT1 : GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, static_cast<GLsizei>(m_width), static_cast<GLsizei>(m_height), GL_BGRA, GL_UNSIGNED_BYTE,
                 pixels.data());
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
    glBindTexture(GL_TEXTURE_2D, m_shownTexture != 0 ? m_shownTexture : m_frameTexture);
    glBindVertexArray(m_vertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

} // namespace gfx
} // namespace host
