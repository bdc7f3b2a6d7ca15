#include "host/gfx/GlReplayer.h"

#include "host/gfx/GlApi.h"
#include "host/gfx/GlProgram.h"

#include <cstddef>

namespace host {
namespace gfx {

namespace {

// The picture's row 0 is the top, so clip-space y is turned over: viewport and scissor then take the console's
// top-left rectangles as they are.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColourABGR;
layout(location = 2) in vec2 aTexCoord;
uniform mat4 uProjection;
uniform mat4 uModelview;
out vec4 vColour;
out vec2 vTexCoord;
void main() {
    vec4 clip = uProjection * (uModelview * vec4(aPosition, 1.0));
    gl_Position = vec4(clip.x, -clip.y, clip.z, clip.w);
    vColour = aColourABGR.wzyx;
    vTexCoord = aTexCoord;
}
)";

// uMode: 0 texture x colour, 1 colour only, 2 texture x vertex colour.
const char* kFragmentShader = R"(#version 330 core
in vec4 vColour;
in vec2 vTexCoord;
uniform sampler2D uTexture;
uniform vec4 uColour;
uniform int uMode;
out vec4 fragColour;
void main() {
    if (uMode == 1) {
        fragColour = uColour;
    } else if (uMode == 2) {
        fragColour = texture(uTexture, vTexCoord) * vColour;
    } else {
        fragColour = texture(uTexture, vTexCoord) * uColour;
    }
}
)";

void UnpackColour(uint32_t rgba, float out[4]) {
    out[0] = static_cast<float>((rgba >> 24) & 0xFF) / 255.0f;
    out[1] = static_cast<float>((rgba >> 16) & 0xFF) / 255.0f;
    out[2] = static_cast<float>((rgba >> 8) & 0xFF) / 255.0f;
    out[3] = static_cast<float>(rgba & 0xFF) / 255.0f;
}

uint32_t UploadTexture(const TextureImage& image) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    uint32_t width = image.width;
    uint32_t height = image.height;
    for (size_t level = 0; level < image.levels.size(); ++level) {
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), GL_RGBA8, static_cast<GLsizei>(width),
                     static_cast<GLsizei>(height), 0, GL_RGBA, GL_UNSIGNED_BYTE, image.levels[level].data());
        width = width > 1 ? width / 2 : 1;
        height = height > 1 ? height / 2 : 1;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(image.levels.size() - 1));
    const GLint wrap = image.wrap == TextureWrap::kMirror ? GL_MIRRORED_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return name;
}

}  // namespace

bool GlReplayer::Init(uint32_t width, uint32_t height) {
    m_width = width;
    m_height = height;
    m_program = BuildGlProgram(kVertexShader, kFragmentShader);
    if (m_program == 0) {
        return false;
    }
    m_projectionLocation = glGetUniformLocation(m_program, "uProjection");
    m_modelviewLocation = glGetUniformLocation(m_program, "uModelview");
    m_colourLocation = glGetUniformLocation(m_program, "uColour");
    m_modeLocation = glGetUniformLocation(m_program, "uMode");

    glGenTextures(1, &m_pictureTexture);
    glBindTexture(GL_TEXTURE_2D, m_pictureTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0, GL_RGB,
                 GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_pictureTexture, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Shutdown();
        return false;
    }

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &m_whiteTexture);
    glBindTexture(GL_TEXTURE_2D, m_whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);

    glGenVertexArrays(1, &m_vertexArray);
    glGenBuffers(1, &m_vertexBuffer);

    // The picture is black until the first list draws into it.
    m_clearColor = 0x000000FFu;
    ClearPicture();
    return true;
}

void GlReplayer::Shutdown() {
    glDeleteBuffers(1, &m_vertexBuffer);
    glDeleteVertexArrays(1, &m_vertexArray);
    glDeleteTextures(1, &m_whiteTexture);
    glDeleteFramebuffers(1, &m_framebuffer);
    glDeleteTextures(1, &m_pictureTexture);
    glDeleteProgram(m_program);
    m_vertexBuffer = m_vertexArray = m_whiteTexture = m_framebuffer = m_pictureTexture = m_program = 0;
    m_textures.ForgetGlObjects();
}

void GlReplayer::Replay(const void* list, uint32_t size) {
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glUseProgram(m_program);
    glBindVertexArray(m_vertexArray);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Clipping is off on the console: depth never removes anything.
    glEnable(GL_DEPTH_CLAMP);
    glEnable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(glGetUniformLocation(m_program, "uTexture"), 0);

    // The vertices sit inside the list: upload it once and point each draw at its own run.
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, size, list, GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    m_listBase = static_cast<const uint8_t*>(list);

    ReplayList(list, size, *this);

    m_listBase = nullptr;
    glBindVertexArray(0);
    m_textures.ListReplayed(m_serial);
    DeleteDeadTextures();
}

void GlReplayer::DeleteDeadTextures() {
    for (uint32_t name : m_textures.TakeDeadGlObjects()) {
        GLuint glName = name;
        glDeleteTextures(1, &glName);
    }
}

void GlReplayer::ClearPicture() {
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    float colour[4];
    UnpackColour(m_clearColor, colour);
    glClearColor(colour[0], colour[1], colour[2], colour[3]);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GlReplayer::ListStart(uint32_t serial) {
    m_serial = serial;
}

void GlReplayer::Viewport(const RectRecord& rect) {
    glViewport(rect.x, rect.y, rect.width, rect.height);
}

void GlReplayer::Scissor(const RectRecord& rect) {
    glScissor(rect.x, rect.y, rect.width > 0 ? rect.width : 0, rect.height > 0 ? rect.height : 0);
}

void GlReplayer::Projection(const ProjectionRecord& projection) {
    glUniformMatrix4fv(m_projectionLocation, 1, GL_TRUE, &projection.m[0][0]);
}

void GlReplayer::Modelview(const ModelviewRecord& modelview) {
    float full[16] = {0};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            full[row * 4 + col] = modelview.m[row][col];
        }
    }
    full[15] = 1.0f;
    glUniformMatrix4fv(m_modelviewLocation, 1, GL_TRUE, full);
}

void GlReplayer::Blend(uint32_t mode) {
    glBlendEquation(mode == 3 ? GL_FUNC_REVERSE_SUBTRACT : GL_FUNC_ADD);
    switch (mode) {
        case 0:
        case 4:
            glBlendFunc(GL_ONE, GL_ZERO);
            break;
        case 2:
        case 3:
            glBlendFunc(GL_ONE, GL_ONE);
            break;
        case 5:
            glBlendFunc(GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA);
            break;
        case 6:
            glBlendFunc(GL_DST_ALPHA, GL_ZERO);
            break;
        default:
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            break;
    }
}

void GlReplayer::ColorWrite(bool enabled) {
    const GLboolean on = enabled ? GL_TRUE : GL_FALSE;
    glColorMask(on, on, on, GL_TRUE);
}

void GlReplayer::Texture(const TextureRecord& texture) {
    BindLoadedTexture(texture);
}

void GlReplayer::BindLoadedTexture(const TextureRecord& texture) {
    const uint32_t name = texture.id == 0 ? 0 : m_textures.GlObject(texture.id, UploadTexture);
    if (name == 0) {
        glBindTexture(GL_TEXTURE_2D, m_whiteTexture);
        return;
    }
    glBindTexture(GL_TEXTURE_2D, name);
    // The filter is the one the texture had when it was bound, as the console loads it with the bind.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, texture.mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void GlReplayer::Draw(const DrawRecord& draw, const ListVertex* vertices) {
    if (draw.vertexCount == 0) {
        return;
    }
    const uint8_t* first = reinterpret_cast<const uint8_t*>(vertices);
    const size_t offset = static_cast<size_t>(first - m_listBase);
    const GLsizei stride = sizeof(ListVertex);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offset + offsetof(ListVertex, col)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset + offsetof(ListVertex, tu)));
    float colour[4];
    UnpackColour(draw.colour, colour);
    glUniform4fv(m_colourLocation, 1, colour);
    GLint mode = 0;
    if (draw.kind == DrawKind::kUntexturedQuad) {
        mode = 1;
    } else if (draw.kind == DrawKind::kStripVertexColour) {
        mode = 2;
    }
    glUniform1i(m_modeLocation, mode);
    const bool quad = draw.kind == DrawKind::kSprite || draw.kind == DrawKind::kUntexturedQuad;
    glDrawArrays(quad ? GL_TRIANGLE_FAN : GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(draw.vertexCount));
}

}  // namespace gfx
}  // namespace host
