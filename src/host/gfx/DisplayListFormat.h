#pragma once

#include <cstdint>

// The records of a recorded display list. A list is a run of records, each a header followed by its payload,
// all 4-byte aligned. Every list opens with kListStart and the full render state, so it replays the same
// whichever list ran before it.
namespace host
{
namespace gfx
{

enum class ListOp : uint32_t
{
    kListStart = 0x4C495354, // payload: ListStartRecord
    kViewport = 1,           // RectRecord
    kScissor,                // RectRecord
    kProjection,             // ProjectionRecord
    kModelview,              // ModelviewRecord
    kBlend,                  // ValueRecord: blend mode number
    kColorWrite,             // ValueRecord: 0 or 1
    kClearColor,             // ValueRecord: 0xRRGGBBAA
    kTexture,                // TextureRecord
    kDraw,                   // DrawRecord followed by its vertices
};

enum class DrawKind : uint32_t
{
    kSprite = 0,        // texture x current colour
    kUntexturedQuad,    // current colour
    kStrip,             // texture x current colour
    kStripVertexColour, // texture x each vertex's colour
};

struct RecordHeader
{
    ListOp op;
    uint32_t size; // bytes, header included
};

struct ListStartRecord
{
    uint32_t serial; // increases with every recorded list; tells the texture table when a list has replayed
};

struct RectRecord
{
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};

struct ProjectionRecord
{
    float m[4][4];
};

struct ModelviewRecord
{
    float m[3][4];
};

struct ValueRecord
{
    uint32_t value;
};

struct TextureRecord
{
    uint32_t id;        // 0: no texture has been loaded yet
    uint32_t mipmapped; // filter captured when the texture was bound
};

// Same layout as the renderer's pool vertex, so strips are copied as they are.
struct ListVertex
{
    float x;
    float y;
    float z;
    uint32_t col;
    float tu;
    float tv;
};

struct DrawRecord
{
    DrawKind kind;
    uint32_t colour;
    uint32_t vertexCount;
    // vertexCount ListVertex follow; sprites and quads are 4-vertex quads in the order TL, TR, BR, BL,
    // strips are triangle strips.
};

} // namespace gfx
} // namespace host
