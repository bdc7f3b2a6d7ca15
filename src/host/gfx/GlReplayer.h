#pragma once

#include "host/gfx/ListRecorder.h"
#include "host/gfx/ListReplay.h"
#include "host/gfx/TextureTable.h"

#include <cstdint>
#include <vector>

namespace host
{
namespace gfx
{

// Draws lists into the picture: an RGB framebuffer of the console's size, rows from the top. Having no alpha,
// it reads destination alpha as 1, which the destination-alpha blend modes rely on. Needs a current context.
class GlReplayer : public ListSink
{
public:
    GlReplayer(TextureTable& textures) : m_textures(textures) {}

    bool Init(uint32_t width, uint32_t height);
    void Shutdown();

    void Replay(const void* list, uint32_t size);
    // Clears the whole picture to the clear colour of the last replayed list.
    void ClearPicture();
    uint32_t PictureTexture() const { return m_pictureTexture; }

    void ListStart(uint32_t serial) override;
    void Viewport(const RectRecord& rect) override;
    void Scissor(const RectRecord& rect) override;
    void Projection(const ProjectionRecord& projection) override;
    void Modelview(const ModelviewRecord& modelview) override;
    void Blend(uint32_t mode) override;
    void ColorWrite(bool enabled) override;
    void ClearColor(uint32_t rgba) override { m_clearColor = rgba; }
    void Texture(const TextureRecord& texture) override;
    void Draw(const DrawRecord& draw, const ListVertex* vertices) override;

private:
    struct BatchVertex
    {
        float x, y, z;
        uint32_t colour; // bytes R, G, B, A
        float u, v;
        float textured;
    };

    void Flush();
    // Blending only where the draw can show what lies under it.
    void BlendFor(const DrawRecord& draw, const ListVertex* vertices);
    // Nearest sampling where it gives what linear filtering would.
    void FilterFor(const DrawRecord& draw, const BatchVertex* corners);
    bool LaysTexelsOnPixels(const BatchVertex* corners) const;
    void BindLoadedTexture(const TextureRecord& texture);
    void DeleteDeadTextures();

    TextureTable& m_textures;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    uint32_t m_pictureTexture = 0;
    uint32_t m_framebuffer = 0;
    uint32_t m_program = 0;
    uint32_t m_vertexArray = 0;
    uint32_t m_vertexBuffer = 0;
    uint32_t m_whiteTexture = 0;
    int m_projectionLocation = -1;
    uint32_t m_blendMode = 1;
    bool m_blending = true;
    bool m_textureOpaque = true;
    bool m_textureLinear = false; // a texture filtered without mipmaps is bound: linearly unless m_nearest
    bool m_nearest = false;
    uint32_t m_textureWidth = 0;
    uint32_t m_textureHeight = 0;
    RectRecord m_viewport = {};
    ProjectionRecord m_projection = InitialRenderState().projection;
    uint32_t m_clearColor = 0x000000FFu;
    uint32_t m_serial = 0;
    ModelviewRecord m_modelview = InitialRenderState().modelview;
    std::vector<BatchVertex> m_batch;
    std::vector<BatchVertex> m_scratch;
};

} // namespace gfx
} // namespace host
