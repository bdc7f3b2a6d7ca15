#pragma once

#include "host/gfx/ListRecorder.h"
#include "host/gfx/ListReplay.h"

#include <vector>

namespace host
{
namespace gfx
{

// One decoded draw with the state it was drawn in.
struct DrawCall
{
    DrawKind kind;
    uint32_t colour;
    RenderState state;
    std::vector<ListVertex> vertices;
};

// Test form of the replayer: keeps the draws of the last replayed list instead of drawing them.
class NullReplayer : public ListSink
{
public:
    // False when the list was malformed (the draws before the fault are kept).
    bool Replay(const void* list, uint32_t size);

    const std::vector<DrawCall>& Draws() const { return m_draws; }
    const RenderState& State() const { return m_state; }
    uint32_t Serial() const { return m_serial; }

    void ListStart(uint32_t serial) override;
    void Viewport(const RectRecord& rect) override { m_state.viewport = rect; }
    void Scissor(const RectRecord& rect) override { m_state.scissor = rect; }
    void Projection(const ProjectionRecord& projection) override { m_state.projection = projection; }
    void Modelview(const ModelviewRecord& modelview) override { m_state.modelview = modelview; }
    void Blend(uint32_t mode) override { m_state.blend = mode; }
    void ColorWrite(bool enabled) override { m_state.colorWrite = enabled ? 1 : 0; }
    void ClearColor(uint32_t rgba) override { m_state.clearColor = rgba; }
    void Texture(const TextureRecord& texture) override { m_state.texture = texture; }
    void Draw(const DrawRecord& draw, const ListVertex* vertices) override;

private:
    RenderState m_state = InitialRenderState();
    std::vector<DrawCall> m_draws;
    uint32_t m_serial = 0;
};

} // namespace gfx
} // namespace host
