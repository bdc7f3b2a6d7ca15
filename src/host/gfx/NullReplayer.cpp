/*
 * Stores each replayed draw with copies of its vertices and of the state at that moment, so
 * nothing kept points into the list.
 */
#include "host/gfx/NullReplayer.h"

namespace host
{
namespace gfx
{

bool NullReplayer::Replay(const void* list, uint32_t size)
{
    // State and serial carry over from the previous replay.
    m_draws.clear();
    return ReplayList(list, size, *this);
}

void NullReplayer::ListStart(uint32_t serial) { m_serial = serial; }

void NullReplayer::Draw(const DrawRecord& draw, const ListVertex* vertices)
{
    m_draws.push_back(
        DrawCall{draw.kind, draw.colour, m_state, std::vector<ListVertex>(vertices, vertices + draw.vertexCount)});
}

} // namespace gfx
} // namespace host
