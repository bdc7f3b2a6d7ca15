/*
 * Turns render state changes and draws into a stream of sized records in a caller's buffer. Begin
 * writes the whole current state first, the setters then add only what differs from m_state, and
 * End tells how many bytes the list took or would have taken. Everything goes through Append,
 * which alone writes to the buffer and keeps the byte counts. The state outlives each list, so a
 * change made between lists reaches the next one through its prologue.
 */
#include "host/gfx/ListRecorder.h"

#include <cstring>

namespace host
{
namespace gfx
{

// Zeroing the whole struct first gives every byte a known value, which matters because the setters
// compare records with memcmp. Both matrices then get ones on the diagonal.
RenderState InitialRenderState()
{
    RenderState state;
    std::memset(&state, 0, sizeof(state));
    for (int i = 0; i < 4; ++i)
        state.projection.m[i][i] = 1.0f;
    for (int i = 0; i < 3; ++i)
        state.modelview.m[i][i] = 1.0f;
    state.colorWrite = 1;
    state.clearColor = 0x000000FFu;
    return state;
}

ListRecorder::ListRecorder()
    : m_state(InitialRenderState()), m_buffer(nullptr), m_capacity(0), m_used(0), m_needed(0), m_overflowed(false)
{
}

// The buffer stays the caller's and must remain valid until End. The counters of the previous list
// are lost here, so read them before beginning another.
void ListRecorder::Begin(void* buffer, uint32_t capacity, uint32_t serial)
{
    m_buffer = static_cast<uint8_t*>(buffer);
    m_capacity = capacity;
    m_used = 0;
    m_needed = 0;
    m_overflowed = false;
    WritePrologue(serial);
}

// With 980 of 1000 bytes used, a 40-byte record does not fit: m_used stays 980, m_needed becomes
// 1020 and End returns 1020. A result above the capacity therefore means the list is cut short.
uint32_t ListRecorder::End()
{
    m_buffer = nullptr;
    return m_overflowed ? m_needed : m_used;
}

// Appends the state directly rather than through the setters, which would skip values that have
// not changed. A list can thus be replayed without the ones before it.
void ListRecorder::WritePrologue(uint32_t serial)
{
    const ListStartRecord start{serial};
    Append(ListOp::kListStart, &start, sizeof(start));
    Append(ListOp::kViewport, &m_state.viewport, sizeof(m_state.viewport));
    Append(ListOp::kScissor, &m_state.scissor, sizeof(m_state.scissor));
    Append(ListOp::kProjection, &m_state.projection, sizeof(m_state.projection));
    Append(ListOp::kModelview, &m_state.modelview, sizeof(m_state.modelview));
    const ValueRecord blend{m_state.blend};
    Append(ListOp::kBlend, &blend, sizeof(blend));
    const ValueRecord colorWrite{m_state.colorWrite};
    Append(ListOp::kColorWrite, &colorWrite, sizeof(colorWrite));
    const ValueRecord clearColor{m_state.clearColor};
    Append(ListOp::kClearColor, &clearColor, sizeof(clearColor));
    Append(ListOp::kTexture, &m_state.texture, sizeof(m_state.texture));
}

void ListRecorder::Append(ListOp op, const void* payload, uint32_t bytes, const void* extra, uint32_t extraBytes)
{
    if (m_buffer == nullptr)
        return;
    const uint32_t size = static_cast<uint32_t>(sizeof(RecordHeader)) + bytes + extraBytes;
    m_needed += size;
    // m_used never exceeds m_capacity, so the subtraction cannot wrap. After one record is
    // refused, smaller ones that would fit are refused too, so the buffer holds an unbroken run
    // from the start of the list.
    if (m_overflowed || size > m_capacity - m_used)
    {
        m_overflowed = true;
        return;
    }
    const RecordHeader header{op, size};
    uint8_t* out = m_buffer + m_used;
    std::memcpy(out, &header, sizeof(header));
    std::memcpy(out + sizeof(header), payload, bytes);
    if (extraBytes > 0)
        std::memcpy(out + sizeof(header) + bytes, extra, extraBytes);
    m_used += size;
}

void ListRecorder::SetViewport(const RectRecord& rect)
{
    if (std::memcmp(&rect, &m_state.viewport, sizeof(rect)) != 0)
    {
        // The state is kept even when Append writes nothing, with no list open or after an
        // overflow.
        m_state.viewport = rect;
        Append(ListOp::kViewport, &rect, sizeof(rect));
    }
}

void ListRecorder::SetScissor(const RectRecord& rect)
{
    if (std::memcmp(&rect, &m_state.scissor, sizeof(rect)) != 0)
    {
        m_state.scissor = rect;
        Append(ListOp::kScissor, &rect, sizeof(rect));
    }
}

void ListRecorder::SetProjection(const ProjectionRecord& projection)
{
    if (std::memcmp(&projection, &m_state.projection, sizeof(projection)) != 0)
    {
        m_state.projection = projection;
        Append(ListOp::kProjection, &projection, sizeof(projection));
    }
}

void ListRecorder::SetModelview(const ModelviewRecord& modelview)
{
    if (std::memcmp(&modelview, &m_state.modelview, sizeof(modelview)) != 0)
    {
        m_state.modelview = modelview;
        Append(ListOp::kModelview, &modelview, sizeof(modelview));
    }
}

void ListRecorder::SetBlend(uint32_t mode)
{
    if (mode != m_state.blend)
    {
        m_state.blend = mode;
        const ValueRecord record{mode};
        Append(ListOp::kBlend, &record, sizeof(record));
    }
}

void ListRecorder::SetColorWrite(bool enabled)
{
    // Reduced to 0 or 1 so that it compares directly with the stored value.
    const uint32_t value = enabled ? 1u : 0u;
    if (value != m_state.colorWrite)
    {
        m_state.colorWrite = value;
        const ValueRecord record{value};
        Append(ListOp::kColorWrite, &record, sizeof(record));
    }
}

void ListRecorder::SetClearColor(uint32_t rgba)
{
    if (rgba != m_state.clearColor)
    {
        m_state.clearColor = rgba;
        const ValueRecord record{rgba};
        Append(ListOp::kClearColor, &record, sizeof(record));
    }
}

void ListRecorder::SetTexture(const TextureRecord& texture)
{
    // A bind is always recorded: it reloads the texture object, which picks up a changed filter.
    m_state.texture = texture;
    Append(ListOp::kTexture, &texture, sizeof(texture));
}

// The vertices are copied in behind the DrawRecord, so the caller may reuse its array on return.
// With a count of 0 the pointer is not read.
void ListRecorder::Draw(DrawKind kind, uint32_t colour, const ListVertex* vertices, uint32_t count)
{
    const DrawRecord record{kind, colour, count};
    Append(ListOp::kDraw, &record, sizeof(record), vertices, count * static_cast<uint32_t>(sizeof(ListVertex)));
}

} // namespace gfx
} // namespace host
