/*
 * Decodes a recorded list and calls the matching ListSink method for each record, in list order.
 * ReplayList checks the framing of a record, Dispatch picks the payload type by its op, and the
 * payload's size is checked before the sink hears of it. A fault ends the walk, but the records
 * before it have already reached the sink.
 */
#include "host/gfx/ListReplay.h"

#include <cstring>

namespace host
{
namespace gfx
{

namespace
{

// Copies the payload out, so it needs no alignment; a wrong size leaves out untouched.
template <typename T>
bool ReadPayload(const uint8_t* payload, uint32_t bytes, T& out)
{
    if (bytes != sizeof(T))
        return false;
    std::memcpy(&out, payload, sizeof(T));
    return true;
}

// A draw has no fixed size: the payload must be the DrawRecord plus exactly the vertices it
// counts. The sink gets a pointer into the list itself, good only as long as the list's memory, so
// a sink that keeps vertices must copy them.
bool DispatchDraw(const uint8_t* payload, uint32_t bytes, ListSink& sink)
{
    DrawRecord draw;
    if (bytes < sizeof(draw))
        return false;
    std::memcpy(&draw, payload, sizeof(draw));
    // Worked out in 64 bits, since a huge count could wrap in 32 bits and seem to match a small
    // payload.
    const uint64_t vertexBytes = static_cast<uint64_t>(draw.vertexCount) * sizeof(ListVertex);
    if (vertexBytes != bytes - sizeof(draw))
        return false;
    // Records are 4-byte aligned and ListVertex holds only 4-byte fields, so the vertices are read in place.
    sink.Draw(draw, reinterpret_cast<const ListVertex*>(payload + sizeof(draw)));
    return true;
}

bool Dispatch(ListOp op, const uint8_t* payload, uint32_t bytes, ListSink& sink)
{
    switch (op)
    {
    case ListOp::kListStart:
    {
        ListStartRecord record;
        if (!ReadPayload(payload, bytes, record))
            return false;
        sink.ListStart(record.serial);
        return true;
    }
    case ListOp::kViewport:
    case ListOp::kScissor:
    {
        RectRecord rect;
        if (!ReadPayload(payload, bytes, rect))
            return false;
        if (op == ListOp::kViewport)
            sink.Viewport(rect);
        else
            sink.Scissor(rect);
        return true;
    }
    case ListOp::kProjection:
    {
        ProjectionRecord record;
        if (!ReadPayload(payload, bytes, record))
            return false;
        sink.Projection(record);
        return true;
    }
    case ListOp::kModelview:
    {
        ModelviewRecord record;
        if (!ReadPayload(payload, bytes, record))
            return false;
        sink.Modelview(record);
        return true;
    }
    case ListOp::kBlend:
    case ListOp::kColorWrite:
    case ListOp::kClearColor:
    {
        ValueRecord record;
        if (!ReadPayload(payload, bytes, record))
            return false;
        if (op == ListOp::kBlend)
            sink.Blend(record.value);
        else if (op == ListOp::kColorWrite)
            sink.ColorWrite(record.value != 0);
        else
            sink.ClearColor(record.value);
        return true;
    }
    case ListOp::kTexture:
    {
        TextureRecord record;
        if (!ReadPayload(payload, bytes, record))
            return false;
        sink.Texture(record);
        return true;
    }
    case ListOp::kDraw:
        return DispatchDraw(payload, bytes, sink);
    }
    // Reached by an op value outside the cases above, which makes the list malformed.
    return false;
}

} // namespace

bool ReplayList(const void* list, uint32_t size, ListSink& sink)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(list);
    uint32_t offset = 0;
    while (offset < size)
    {
        RecordHeader header;
        if (size - offset < sizeof(header))
            return false;
        std::memcpy(&header, bytes + offset, sizeof(header));
        // The size counts the header too. The lower bound keeps the walk moving and the payload
        // size below from wrapping; the multiple of 4 keeps later records aligned, provided the
        // list itself starts on a 4-byte boundary.
        if (header.size < sizeof(header) || header.size > size - offset || header.size % 4 != 0)
            return false;
        if (!Dispatch(header.op, bytes + offset + sizeof(header), header.size - sizeof(header), sink))
            return false;
        offset += header.size;
    }
    // An empty list comes straight here and counts as well formed.
    return true;
}

} // namespace gfx
} // namespace host
