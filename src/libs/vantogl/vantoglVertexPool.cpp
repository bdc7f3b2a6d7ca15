// The shared vertex pool: runs reserved by handle, next-fit, plus the per-frame table of quad buffers.
#include "base/vantoPrintf.h"
#include "libs/vantogl/vantoglInternal.h"

#include <cstring>

vantoGlVertex g_VertexBuffer[kVertexPoolSize];
handle g_VertexHandles[kVertexHandleCount];
// Run where the next search for space begins; it must point at a record that is linked into the
// ring.
handle* g_Cursor = nullptr;
int g_VertexHandleCursor = 0;
int gTotalVerts = 0;
int gRollingQuadBuffers[kRollingQuadBufferCount];
int gRollingQuadCursor = 0;

namespace
{

// These two records bracket the pool and own no vertices. They keep the ring from becoming empty,
// so linking and unlinking need no special case for the ends.
handle* g_head = nullptr;
handle* g_tail = nullptr;

// Searches onwards from the record found last, wrapping at the end of the table. The result is not
// marked as taken: the caller must set m_Next before the next search.
int TakeFreeRecord()
{
    int index = g_VertexHandleCursor;
    for (;;)
    {
        index = (index + 1) % kVertexHandleCount;
        if (index == g_VertexHandleCursor)
        {
            vantoPrintf("!** no vertex handles available\n");
            return -1;
        }
        if (g_VertexHandles[index].m_Next == nullptr)
        {
            g_VertexHandleCursor = index;
            return index;
        }
    }
}

bool IsCallerHandle(int h)
{
    return h >= 0 && h < kVertexHandleCount && &g_VertexHandles[h] != g_head && &g_VertexHandles[h] != g_tail;
}

// Handles past the table or naming the two bracket records are refused like negative ones: accepting them
// would corrupt the pool.
handle* CheckedRecord(int h, const char* invalidMessage)
{
    if (!IsCallerHandle(h))
    {
        vantoPrintf("%s", invalidMessage);
        return nullptr;
    }
    handle* record = &g_VertexHandles[h];
    if (record->m_Next == nullptr)
    {
        vantoPrintf("!** - vantoGlLockBuffer on NULL buffer\n");
        return nullptr;
    }
    return record;
}

} // namespace

// Starts the pool afresh, so handles given out earlier no longer belong to their holders.
void vantoGlInitVertexPool()
{
    for (vantoGlVertex& v : g_VertexBuffer)
        v = vantoGlVertex{0.0f, 0.0f, 0.0f, 0x00FFFFFFu, 0.0f, 0.0f};
    std::memset(g_VertexHandles, 0, sizeof(g_VertexHandles));
    g_VertexHandleCursor = 0;
    gTotalVerts = 0;
    gRollingQuadCursor = 0;

    // The search starts after index 0, so the head gets record 1, the tail record 2 and the quad
    // buffers records 3 to 770.
    g_head = &g_VertexHandles[TakeFreeRecord()];
    g_head->m_Next = g_head; // marks it taken before the tail's search
    g_tail = &g_VertexHandles[TakeFreeRecord()];
    *g_head = handle{0, 0, g_tail, g_tail, static_cast<u32>(kVertexPoolSize)};
    *g_tail = handle{static_cast<u32>(kVertexPoolSize), 0, g_head, g_head, 0};
    g_Cursor = g_head;

    // Reserves 768 runs of 4 up front, taking 3072 of the 12288 vertices and leaving 9216 for
    // other callers.
    for (int& quadBuffer : gRollingQuadBuffers)
        quadBuffer = vantoGlGetBuffer(4);
}

// Finds a gap that holds the whole run, starting at the cursor, and returns the handle index or
// -1. Gaps are not combined, so a request can fail although enough vertices are free in total.
int vantoGlGetBuffer(int numVertsRequested)
{
    if (numVertsRequested < 0)
        return -1;
    const u32 wanted = static_cast<u32>(numVertsRequested);
    handle* const start = g_Cursor;
    while (g_Cursor->m_VertsAhead < wanted)
    {
        g_Cursor = g_Cursor->m_Next;
        if (g_Cursor == start)
            return -1;
    }
    // The record is taken before any link or count changes, so running out of records leaves the
    // runs as they were.
    const int index = TakeFreeRecord();
    if (index < 0)
    {
        vantoPrintf("!** vgl::vantoGlGetBuffer() - no handles left in pool\n");
        return -1;
    }
    handle* found = g_Cursor;
    handle* record = &g_VertexHandles[index];
    gTotalVerts += numVertsRequested;
    // The new run starts right after the found one and inherits the rest of its gap. If the found
    // run has index 100, 4 vertices and 50 ahead, a request for 10 starts at 104 with 40 ahead.
    record->m_Index = found->m_Index + found->m_NumVertices;
    record->m_NumVertices = wanted;
    record->m_VertsAhead = found->m_VertsAhead - wanted;
    found->m_VertsAhead = 0;
    record->m_Previous = found;
    // Both uses of found->m_Next must come before it is overwritten, or the following record would
    // be lost.
    record->m_Next = found->m_Next;
    found->m_Next->m_Previous = record;
    found->m_Next = record;
    return index;
}

void vantoGlReleaseBuffer(int oldGlHandle)
{
    if (!IsCallerHandle(oldGlHandle))
    {
        vantoPrintf("!** vgl::vantoGlReleaseBuffer() - invalid handle\n");
        return;
    }
    handle* record = &g_VertexHandles[oldGlHandle];
    if (record->m_Next == nullptr)
    {
        vantoPrintf("!** vgl::vantoGlReleaseBuffer() - vertex handle is not active\n");
        return;
    }
    gTotalVerts -= static_cast<int>(record->m_NumVertices);
    // The cursor steps back because the released record loses its m_Next, which the next search
    // would follow.
    if (g_Cursor == record)
        g_Cursor = record->m_Previous;
    // The previous run absorbs the vertices and the gap behind them, so adjacent gaps merge at
    // once: 10 vertices with 40 ahead add 50.
    record->m_Previous->m_VertsAhead += record->m_NumVertices + record->m_VertsAhead;
    record->m_Previous->m_Next = record->m_Next;
    record->m_Next->m_Previous = record->m_Previous;
    // A null m_Next returns the record to TakeFreeRecord and makes a second release be refused.
    record->m_Next = nullptr;
    record->m_Previous = nullptr;
}

vantoGlVertex* vantoGlLockBuffer(int h)
{
    handle* record = CheckedRecord(h, "!** vgl::vantoGlLockBuffer() - invalid handle\n");
    return record ? vantoGlPlatformLockBuffer(record) : nullptr;
}

vantoGlVertex* vantoGlLockOtherBuffer(int h)
{
    handle* record = CheckedRecord(h, "!** vgl::vantoGlLockOtherBuffer() - invalid handle\n");
    return record ? vantoGlPlatformLockOtherBuffer(record) : nullptr;
}

void vantoGlUnlockBuffer(int h)
{
    handle* record = CheckedRecord(h, "!** vgl::vantoGlUnlockBuffer() - invalid handle\n");
    if (record)
        vantoGlPlatformUnlockBuffer(record);
}

void vantoGlDrawBuffer(int h)
{
    handle* record = CheckedRecord(h, "!** vgl::vantoGlDrawBuffer() - invalid handle\n");
    if (record)
        vantoGlPlatformDrawBuffer(record);
}

void vantoGlDrawBufferVertexColour(int h)
{
    handle* record = CheckedRecord(h, "!** vgl::vantoGlDrawBuffer() - invalid handle\n");
    if (record)
        vantoGlPlatformDrawBufferVertexColour(record);
}

// vantoGlEnd calls this, so the next list reuses the quad buffers from the beginning.
void vantoGlResetForNewFrame() { gRollingQuadCursor = 0; }

// Reads 20 floats, x, y, z, tu and tv for each corner. The corners must come in strip order, and
// the current colour applies, as the vertex colour is left alone.
void vantoGlDrawQuad(const float* vdata)
{
    // Counts before use, so entries 1 to 767 serve at most 767 quads between resets.
    const int count = ++gRollingQuadCursor;
    if (count >= kRollingQuadBufferCount)
    {
        vantoPrintf("%d is too many quads for this frame\n", count);
        return;
    }
    const int quadBuffer = gRollingQuadBuffers[count];
    vantoGlVertex* vertices = vantoGlLockBuffer(quadBuffer);
    if (vertices == nullptr)
        return;
    for (int i = 0; i < 4; ++i)
    {
        const float* in = vdata + i * 5;
        vertices[i].x = in[0];
        vertices[i].y = in[1];
        vertices[i].z = in[2];
        vertices[i].tu = in[3];
        vertices[i].tv = in[4];
    }
    vantoGlUnlockBuffer(quadBuffer);
    vantoGlDrawBuffer(quadBuffer);
}
