#pragma once

#include "host/gfx/DisplayListFormat.h"

#include <cstdint>

namespace host
{
namespace gfx
{

// The render state as the graphics processor would hold it while a list runs.
struct RenderState
{
    RectRecord viewport;
    RectRecord scissor;
    ProjectionRecord projection;
    ModelviewRecord modelview;
    uint32_t blend;
    uint32_t colorWrite;
    uint32_t clearColor;
    TextureRecord texture;
};

RenderState InitialRenderState();

// Encodes records into a caller's buffer. State setters work at any time; while a list is open they append a
// record only when the value changes. Nothing is ever written past the buffer: once a record does not fit the
// list is marked overflowed and later records are only counted.
class ListRecorder
{
public:
    ListRecorder();

    void Begin(void* buffer, uint32_t capacity, uint32_t serial);
    // Bytes written, or after an overflow the bytes the list would have needed (more than its capacity).
    uint32_t End();
    bool IsRecording() const { return m_buffer != nullptr; }
    bool Overflowed() const { return m_overflowed; }
    // Bytes of whole records in the buffer, however much the list needed.
    uint32_t BytesWritten() const { return m_used; }

    void SetViewport(const RectRecord& rect);
    void SetScissor(const RectRecord& rect);
    void SetProjection(const ProjectionRecord& projection);
    void SetModelview(const ModelviewRecord& modelview);
    void SetBlend(uint32_t mode);
    void SetColorWrite(bool enabled);
    void SetClearColor(uint32_t rgba);
    void SetTexture(const TextureRecord& texture);
    void Draw(DrawKind kind, uint32_t colour, const ListVertex* vertices, uint32_t count);

    const RenderState& State() const { return m_state; }

private:
    void WritePrologue(uint32_t serial);
    void Append(ListOp op, const void* payload, uint32_t bytes, const void* extra = nullptr, uint32_t extraBytes = 0);

    RenderState m_state;
    uint8_t* m_buffer;
    uint32_t m_capacity;
    uint32_t m_used;
    uint32_t m_needed;
    bool m_overflowed;
};

} // namespace gfx
} // namespace host
