/*
 * Draws a recorded list into an offscreen RGB texture. Replay sets up the GL state and passes this
 * object to ReplayList as the sink; the callbacks then either change state or, in Draw, append
 * triangles to m_batch. Pending triangles must be drawn under the state they were recorded with,
 * so a callback that changes GL state calls Flush first. Several members mirror GL state
 * (m_blending, m_nearest, m_viewport, m_projection) and have to change together with it. Init must
 * succeed before a list is replayed.
 */
#include "host/gfx/GlReplayer.h"

#include "host/gfx/GlApi.h"
#include "host/gfx/GlProgram.h"

#include <cmath>
#include <cstddef>
#include <cstring>

namespace host
{
namespace gfx
{

namespace
{

// The picture's row 0 is the top, so clip-space y is turned over: viewport and scissor then take the console's
// top-left rectangles as they are.
// Positions arrive already through the modelview; the colour is the draw's or the vertex's, and untextured
// vertices ignore the texture.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColour;
layout(location = 2) in vec2 aTexCoord;
layout(location = 3) in float aTextured;
uniform mat4 uProjection;
out vec4 vColour;
out vec2 vTexCoord;
out float vTextured;
void main() {
    vec4 clip = uProjection * vec4(aPosition, 1.0);
    gl_Position = vec4(clip.x, -clip.y, clip.z, clip.w);
    vColour = aColour;
    vTexCoord = aTexCoord;
    vTextured = aTextured;
}
)";

// The textured flag is equal at all corners of a draw, so it reaches the fragment as 0 or 1 and
// 0.5 separates the two. Carrying it per vertex lets untextured quads share a batch with textured
// draws.
const char* kFragmentShader = R"(#version 330 core
in vec4 vColour;
in vec2 vTexCoord;
in float vTextured;
uniform sampler2D uTexture;
out vec4 fragColour;
void main() {
    vec4 texel = vTextured > 0.5 ? texture(uTexture, vTexCoord) : vec4(1.0);
    fragColour = texel * vColour;
}
)";

// 0xRRGGBBAA as bytes in R, G, B, A order.
uint32_t ColourBytes(uint32_t rgba)
{
    // The shifts fix the order in memory whatever the processor's byte order: 0x11223344 becomes
    // the bytes 11 22 33 44, as the colour attribute reads them.
    const uint8_t bytes[4] = {static_cast<uint8_t>(rgba >> 24), static_cast<uint8_t>(rgba >> 16),
                              static_cast<uint8_t>(rgba >> 8), static_cast<uint8_t>(rgba)};
    uint32_t packed;
    std::memcpy(&packed, bytes, sizeof(packed));
    return packed;
}

void UnpackColour(uint32_t rgba, float out[4])
{
    out[0] = static_cast<float>((rgba >> 24) & 0xFF) / 255.0f;
    out[1] = static_cast<float>((rgba >> 16) & 0xFF) / 255.0f;
    out[2] = static_cast<float>((rgba >> 8) & 0xFF) / 255.0f;
    out[3] = static_cast<float>(rgba & 0xFF) / 255.0f;
}

// Makes a new GL texture with every level of the image and leaves it bound. BindLoadedTexture
// hands this function to the texture table and sets the filters itself afterwards.
uint32_t UploadTexture(const TextureImage& image)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    uint32_t width = image.width;
    uint32_t height = image.height;
    for (size_t level = 0; level < image.levels.size(); ++level)
    {
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), GL_RGBA8, static_cast<GLsizei>(width),
                     static_cast<GLsizei>(height), 0, GL_RGBA, GL_UNSIGNED_BYTE, image.levels[level].data());
        // GL expects each level to be half the one before, rounded down and at least 1: 8x2 is
        // followed by 4x1, 2x1 and 1x1.
        width = width > 1 ? width / 2 : 1;
        height = height > 1 ? height / 2 : 1;
    }
    // A chain may stop before 1x1; without this limit GL would treat it as incomplete under mipmap
    // filtering.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(image.levels.size() - 1));
    const GLint wrap = image.wrap == TextureWrap::kMirror ? GL_MIRRORED_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return name;
}

// Replaces the pixels of level 0 in place, keeping the GL name, storage and wrap mode. The image
// must have the size it was uploaded with, as glTexSubImage2D cannot resize.
void RewriteTexture(const TextureImage& image, uint32_t name)
{
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(image.width), static_cast<GLsizei>(image.height),
                    GL_RGBA, GL_UNSIGNED_BYTE, image.levels[0].data());
}

} // namespace

bool GlReplayer::Init(uint32_t width, uint32_t height)
{
    m_width = width;
    m_height = height;
    m_program = BuildGlProgram(kVertexShader, kFragmentShader);
    if (m_program == 0)
        return false;
    m_projectionLocation = glGetUniformLocation(m_program, "uProjection");

    m_pictureTexture = BuildRgbTarget(width, height, GL_NEAREST);
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_pictureTexture, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    {
        // Shutdown works on a half-built object because the glDelete calls ignore names that are
        // still 0.
        Shutdown();
        return false;
    }

    // One white texel stands in where no texture is bound: multiplied by it, the vertex colour
    // comes out unchanged.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &m_whiteTexture);
    glBindTexture(GL_TEXTURE_2D, m_whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // With no level above 0 the texture is complete even under GL's default mipmap filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);

    glGenVertexArrays(1, &m_vertexArray);
    glGenBuffers(1, &m_vertexBuffer);

    // The picture is black until the first list draws into it.
    m_clearColor = 0x000000FFu;
    // Uses the framebuffer and the clear colour, so both must be set by now.
    ClearPicture();
    return true;
}

void GlReplayer::Shutdown()
{
    glDeleteBuffers(1, &m_vertexBuffer);
    glDeleteVertexArrays(1, &m_vertexArray);
    glDeleteTextures(1, &m_whiteTexture);
    glDeleteFramebuffers(1, &m_framebuffer);
    glDeleteTextures(1, &m_pictureTexture);
    glDeleteProgram(m_program);
    // Zeroed names make a second Shutdown delete nothing.
    m_vertexBuffer = m_vertexArray = m_whiteTexture = m_framebuffer = m_pictureTexture = m_program = 0;
    m_textures.ForgetGlObjects();
}

// Sets all the state it depends on anew for each list, since presenting the frame in the same
// context switches the program, the scissor test and blending.
void GlReplayer::Replay(const void* list, uint32_t size)
{
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glUseProgram(m_program);
    glBindVertexArray(m_vertexArray);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Clipping is off on the console: depth never removes anything.
    glEnable(GL_DEPTH_CLAMP);
    glEnable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Must agree with the glEnable above: BlendFor calls GL only when this flag has to change.
    m_blending = true;
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(glGetUniformLocation(m_program, "uTexture"), 0);
    // Each glVertexAttribPointer below records the buffer bound at that moment, and Flush fills
    // whichever buffer is bound, so this binding comes first and stays.
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    const GLsizei stride = sizeof(BatchVertex);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(BatchVertex, x)));
    // Normalised, so a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchVertex, colour)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(BatchVertex, u)));
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchVertex, textured)));
    for (GLuint attribute = 0; attribute < 4; ++attribute)
        glEnableVertexAttribArray(attribute);

    ReplayList(list, size, *this);
    // The triangles after the last state change are still waiting; they need the vertex array, and
    // their texture must outlive them, so this precedes the unbinding and the deletions.
    Flush();

    glBindVertexArray(0);
    m_textures.ListReplayed(m_serial);
    DeleteDeadTextures();
}

void GlReplayer::Flush()
{
    if (m_batch.empty())
        return;
    // Fresh storage on every flush spares the driver from waiting for an earlier draw that still
    // reads the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_batch.size() * sizeof(BatchVertex)), m_batch.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_batch.size()));
    m_batch.clear();
}

void GlReplayer::DeleteDeadTextures()
{
    for (uint32_t name : m_textures.TakeDeadGlObjects())
    {
        GLuint glName = name;
        glDeleteTextures(1, &glName);
    }
}

void GlReplayer::ClearPicture()
{
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    // glClear obeys the scissor rectangle and the colour mask, so both are opened to reach the
    // whole picture. Replay turns the scissor test on again.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    float colour[4];
    UnpackColour(m_clearColor, colour);
    glClearColor(colour[0], colour[1], colour[2], colour[3]);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GlReplayer::ListStart(uint32_t serial) { m_serial = serial; }

void GlReplayer::Viewport(const RectRecord& rect)
{
    Flush();
    // Kept for LaysTexelsOnPixels, which repeats the viewport mapping on the processor.
    m_viewport = rect;
    glViewport(rect.x, rect.y, rect.width, rect.height);
}

void GlReplayer::Scissor(const RectRecord& rect)
{
    Flush();
    // GL rejects a negative size and would keep the previous rectangle; a size of 0 cuts
    // everything away instead.
    glScissor(rect.x, rect.y, rect.width > 0 ? rect.width : 0, rect.height > 0 ? rect.height : 0);
}

void GlReplayer::Projection(const ProjectionRecord& projection)
{
    Flush();
    m_projection = projection;
    // The record holds the matrix by rows and GL stores columns, hence the transpose.
    glUniformMatrix4fv(m_projectionLocation, 1, GL_TRUE, &projection.m[0][0]);
}

// Needs no Flush: batched positions have already been through the modelview that was current at
// their Draw.
void GlReplayer::Modelview(const ModelviewRecord& modelview) { m_modelview = modelview; }

void GlReplayer::Blend(uint32_t mode)
{
    Flush();
    m_blendMode = mode;
    // Mode 3 subtracts the source from the picture: 200 in the picture and 50 in the source leave
    // 150, and results below 0 are clamped.
    glBlendEquation(mode == 3 ? GL_FUNC_REVERSE_SUBTRACT : GL_FUNC_ADD);
    switch (mode)
    {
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
    // Mode 1 and any value above 6 land here; BlendFor's alphaBlending test has to cover the same
    // modes.
    default:
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        break;
    }
}

void GlReplayer::ColorWrite(bool enabled)
{
    Flush();
    const GLboolean on = enabled ? GL_TRUE : GL_FALSE;
    glColorMask(on, on, on, GL_TRUE);
}

void GlReplayer::Texture(const TextureRecord& texture)
{
    Flush();
    BindLoadedTexture(texture);
}

void GlReplayer::BindLoadedTexture(const TextureRecord& texture)
{
    // The table is given both functions, to create the GL object or rewrite its pixels. A result
    // of 0 is handled like id 0, with the white texture.
    const uint32_t name = texture.id == 0 ? 0 : m_textures.GlObject(texture.id, UploadTexture, RewriteTexture);
    m_textureOpaque = name == 0 || m_textures.IsOpaque(texture.id);
    // Set only for a real texture without mipmaps whose size is known, because FilterFor may
    // switch just those to nearest and needs the size to count texels.
    m_textureLinear =
        name != 0 && !texture.mipmapped && m_textures.GetSize(texture.id, m_textureWidth, m_textureHeight);
    // The filter is stored in the texture object, and an earlier FilterFor may have left this one
    // on nearest. The linear filters set below undo that, so the flag is reset too.
    m_nearest = false;
    if (name == 0)
    {
        glBindTexture(GL_TEXTURE_2D, m_whiteTexture);
        return;
    }
    glBindTexture(GL_TEXTURE_2D, name);
    // The filter is the one the texture had when it was bound, as the console loads it with the bind.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, texture.mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

// Blending that can only give the source back reads the picture for nothing: the replace modes, the modes weighted
// by the destination's alpha (which this picture reads as 1), and alpha blending of an opaque colour and texture.
void GlReplayer::BlendFor(const DrawRecord& draw, const ListVertex* vertices)
{
    bool replaces = m_blendMode == 0 || m_blendMode == 4 || m_blendMode == 5 || m_blendMode == 6;
    const bool alphaBlending = m_blendMode == 1 || m_blendMode > 6;
    // An untextured quad takes its texel as 1, so only its colour decides, whatever texture is
    // bound.
    if (alphaBlending && (draw.kind == DrawKind::kUntexturedQuad || m_textureOpaque))
    {
        replaces = true;
        if (draw.kind == DrawKind::kStripVertexColour)
        {
            // Interpolating between vertices of alpha 255 gives 255 throughout, so checking the
            // vertices is enough; the first lower alpha ends the loop.
            for (uint32_t i = 0; i < draw.vertexCount && replaces; ++i)
                replaces = (vertices[i].col & 0xFF) == 0xFF;
        }
        else
        {
            replaces = (draw.colour & 0xFF) == 0xFF;
        }
    }
    // The two flags are opposites, so being unequal means GL is already right: a replacing draw
    // with blending off needs no change and no flush.
    if (replaces != m_blending)
        return;
    Flush();
    m_blending = !replaces;
    if (m_blending)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
}

// Linear filtering at texel centres gives the texels themselves, so a sprite that lays its texels one to a pixel
// (the video over the whole picture) is sampled nearest, which costs the rasteriser far less.
void GlReplayer::FilterFor(const DrawRecord& draw, const BatchVertex* corners)
{
    // LaysTexelsOnPixels reads four corners, so it is reached only for sprites, which must carry
    // four.
    const bool nearest = draw.kind == DrawKind::kSprite && m_textureLinear && LaysTexelsOnPixels(corners);
    if (nearest == m_nearest)
        return;
    Flush();
    m_nearest = nearest;
    const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

// The sprite's corners (top left, top right, bottom right, bottom left) fall on pixel corners, its sides along
// the picture's, and it spans as many pixels as texels, from a texel's edge.
bool GlReplayer::LaysTexelsOnPixels(const BatchVertex* corners) const
{
    // Slack for rounding in the float arithmetic, used for w and for distances in pixels and
    // texels alike.
    const float kExact = 1e-3f;
    auto whole = [kExact](float value) { return std::fabs(value - std::round(value)) < kExact; };
    const auto& p = m_projection.m;
    float x[4], y[4];
    for (int i = 0; i < 4; ++i)
    {
        const BatchVertex& c = corners[i];
        const float w = p[3][0] * c.x + p[3][1] * c.y + p[3][2] * c.z + p[3][3];
        // The positions below are not divided by w, so they hold only where w is 1; a perspective
        // projection is turned down here and stays linear.
        if (std::fabs(w - 1.0f) > kExact)
            return false;
        // Clip x from -1 to 1 is spread over the viewport: at x 0 and width 640, -1 gives 0 and 0
        // gives 320.
        x[i] =
            m_viewport.x + (p[0][0] * c.x + p[0][1] * c.y + p[0][2] * c.z + p[0][3] + 1.0f) * 0.5f * m_viewport.width;
        // Turned over like the shader's y, so clip y 1 is the top edge of the viewport.
        y[i] = m_viewport.y +
               (1.0f - (p[1][0] * c.x + p[1][1] * c.y + p[1][2] * c.z + p[1][3])) * 0.5f * m_viewport.height;
    }
    const float width = x[1] - x[0], height = y[3] - y[0];
    // Sizes are compared without sign, so a mirrored sprite passes as well. With a texture 64
    // texels wide, u from 0 to 0.5 covers 32 texels and the sprite must be 32 pixels wide. Equal
    // scale and whole starting points on both sides put each pixel centre on a texel centre.
    return std::fabs(y[1] - y[0]) < kExact && std::fabs(y[2] - y[3]) < kExact && std::fabs(x[3] - x[0]) < kExact &&
           std::fabs(x[2] - x[1]) < kExact && whole(x[0]) && whole(y[0]) &&
           std::fabs(std::fabs(width) - std::fabs(corners[1].u - corners[0].u) * m_textureWidth) < kExact &&
           std::fabs(std::fabs(height) - std::fabs(corners[3].v - corners[0].v) * m_textureHeight) < kExact &&
           whole(corners[0].u * m_textureWidth) && whole(corners[0].v * m_textureHeight);
}

// Draws between state changes go to the GL as one triangle list: positions through the modelview here, quads
// and strips cut into triangles.
void GlReplayer::Draw(const DrawRecord& draw, const ListVertex* vertices)
{
    // Fewer than three vertices make no triangle.
    if (draw.vertexCount < 3)
        return;
    // Has to run before this draw's triangles join the batch, as it may flush those of earlier
    // draws under the old blending.
    BlendFor(draw, vertices);
    const bool vertexColours = draw.kind == DrawKind::kStripVertexColour;
    const float textured = draw.kind == DrawKind::kUntexturedQuad ? 0.0f : 1.0f;
    const uint32_t drawColour = ColourBytes(draw.colour);
    // A member, so that its memory is reused from draw to draw.
    std::vector<BatchVertex>& corners = m_scratch;
    corners.resize(draw.vertexCount);
    const auto& m = m_modelview.m;
    for (uint32_t i = 0; i < draw.vertexCount; ++i)
    {
        const ListVertex& v = vertices[i];
        BatchVertex& out = corners[i];
        // The matrix is held by rows, with the translation in the fourth column.
        out.x = m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + m[0][3];
        out.y = m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + m[1][3];
        out.z = m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + m[2][3];
        out.colour = vertexColours ? ColourBytes(v.col) : drawColour;
        out.u = v.tu;
        out.v = v.tv;
        out.textured = textured;
    }
    // Wants the corners after the modelview, and like BlendFor may flush, so it sits between the
    // transform and the batching.
    FilterFor(draw, corners.data());
    // A quad (TL, TR, BR, BL) is a fan; everything else is a strip.
    const bool fan = draw.kind == DrawKind::kSprite || draw.kind == DrawKind::kUntexturedQuad;
    // Each vertex from the third on closes one triangle. A quad gives 0 1 2 and 0 2 3; a strip of
    // five gives 0 1 2, 1 2 3 and 2 3 4. The strip's winding alternates, which is fine only
    // because Replay disables culling.
    for (uint32_t i = 2; i < draw.vertexCount; ++i)
    {
        m_batch.push_back(corners[fan ? 0 : i - 2]);
        m_batch.push_back(corners[i - 1]);
        m_batch.push_back(corners[i]);
    }
}

} // namespace gfx
} // namespace host
