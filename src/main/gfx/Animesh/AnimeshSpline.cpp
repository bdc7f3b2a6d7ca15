/*
 * Holds corner tracks as packed keys and answers where a corner is at a given time. Spline::Create
 * places a track and room for its keys in asset memory; the caller fills the keys and, for a
 * cardinal track, generates the tangents before interpolating. Both Interpolate methods ask
 * FindSegment for the keys around the time and then blend them in their own way. FindSegment
 * stores its last segment, so interpolating changes the track.
 */
#include "main/gfx/Animesh/AnimeshSpline.h"

#include "base/vantoAssert.h"
#include "main/memory/AssetMemory.h"

#include <algorithm>
#include <new>

namespace AnimeshSpline
{
namespace
{
// Steps are 1/16, and 16 bits reach from -1194.5 to about 2901.4; an sx of -856 gives 800.
float KeyX(const Vertex& v) { return 853.5f + float(v.sx) / 16.0f; }
float KeyY(const Vertex& v) { return 853.5f + float(v.sy) / 16.0f; }
// Sixteen signed bits end at just under 512 s, in steps of 1/64 s.
float KeyTime(const Vertex& v) { return float(v.timeStamp) / 64.0f; }

void FillFromKey(const Vertex& v, outVertex& fill)
{
    fill.x = KeyX(v);
    fill.y = KeyY(v);
    fill.timeStamp = KeyTime(v);
}

// Differences are kept in 16 bits; keys too far apart saturate rather than wrap round.
int16_t Difference(int16_t a, int16_t b) { return int16_t(std::max(-32768, std::min(32767, int(a) - int(b)))); }

// Tags the allocation as an effect, then sets the tag to general, whatever it was before.
void* AllocateEffectMemory(uint32_t size)
{
    AssetMemoryVisualiser::SetActiveAllocType(AssetMemoryVisualiser::ALLOC_TYPE_EFFECT);
    void* p = AllocateAssetMemory(size);
    AssetMemoryVisualiser::SetActiveAllocType(AssetMemoryVisualiser::ALLOC_TYPE_GENERAL);
    return p;
}
} // namespace

Spline::Spline(SplineType type, uint32_t numberOfVerts, bool)
    : m_pVertices(static_cast<Vertex*>(AllocateEffectMemory(numberOfVerts * sizeof(Vertex)))),
      m_numberOfVertices(numberOfVerts), m_lastVertHint(0), m_bInAssetMemory(true), m_lineType(type)
{
    // A segment needs two keys. With one, h and j would coincide and FindSegment would divide by
    // zero.
    VANTO_ASSERT(numberOfVerts >= 2);
}

Spline::~Spline()
{
    if (!m_bInAssetMemory)
        delete[] m_pVertices;
}

Spline* Spline::Create(SplineType type, uint32_t numberOfVerts, float curveTightness)
{
    Spline* spline = nullptr;
    if (type == kSplineType_Cardinal)
    {
        void* place = AllocateEffectMemory(sizeof(CardinalSpline));
        if (place != nullptr)
        {
            CardinalSpline* cardinal = new (place) CardinalSpline(numberOfVerts, false);
            cardinal->m_curveTightness = curveTightness;
            spline = cardinal;
        }
    }
    else
    {
        void* place = AllocateEffectMemory(sizeof(LinearSpline));
        if (place != nullptr)
            spline = new (place) LinearSpline(numberOfVerts, false);
    }
    // The object fitted but its keys did not. The destructor still has to run, since a cardinal
    // track holds tangents on the heap.
    if (spline != nullptr && spline->m_pVertices == nullptr)
    {
        spline->~Spline();
        spline = nullptr;
    }
    return spline;
}

bool Spline::FindSegment(float time, outVertex& fill, uint32_t& h, uint32_t& j, float& u)
{
    const uint32_t last = m_numberOfVertices - 1;
    if (time > KeyTime(m_pVertices[last]))
    {
        FillFromKey(m_pVertices[last], fill);
        return false;
    }
    if (time < 0.0f)
    {
        FillFromKey(m_pVertices[0], fill);
        return false;
    }
    // The search starts at the last segment used and walks forward or back, keeping h below j.
    // With keys at 0, 1, 2 and 3 s and a hint of 0, a time of 2.5 moves h, j from 0, 1 through 1,
    // 2 to 2, 3, and u is 0.5.
    h = m_lastVertHint;
    j = std::min(h + 1, last);
    if (KeyTime(m_pVertices[h]) < time)
    {
        while (KeyTime(m_pVertices[j]) < time && j < last)
        {
            ++j;
            h = std::min(h + 1, j - 1);
        }
    }
    else
    {
        while (KeyTime(m_pVertices[h]) > time && h > 0)
        {
            // Key 1 is the lowest end a segment can have, as h stops at 0.
            j = std::max(j - 1, 1u);
            --h;
        }
    }
    m_lastVertHint = h;
    u = (time - KeyTime(m_pVertices[h])) / (KeyTime(m_pVertices[j]) - KeyTime(m_pVertices[h]));
    fill.timeStamp = time;
    return true;
}

LinearSpline::LinearSpline(uint32_t numberOfVerts, bool skinSpecific)
    : Spline(kSplineType_Linear, numberOfVerts, skinSpecific)
{
}

void LinearSpline::Interpolate(float time, outVertex& fill)
{
    uint32_t h, j;
    float u;
    // On false, fill already holds the end key.
    if (!FindSegment(time, fill, h, j, u))
        return;
    const Vertex& a = m_pVertices[h];
    const Vertex& b = m_pVertices[j];
    fill.x = KeyX(a) + u * (KeyX(b) - KeyX(a));
    fill.y = KeyY(a) + u * (KeyY(b) - KeyY(a));
}

// The tangents are on the heap and start at zero, unlike the keys in asset memory, so the
// destructor must run to free them.
CardinalSpline::CardinalSpline(uint32_t numberOfVerts, bool skinSpecific)
    : Spline(kSplineType_Cardinal, numberOfVerts, skinSpecific), m_pTangents(new Vertex[numberOfVerts]()),
      m_curveTightness(0.0f)
{
}

CardinalSpline::~CardinalSpline() { delete[] m_pTangents; }

// Each tangent is the next key minus the previous one, with an end key standing in for its absent
// neighbour. An sx of 0, 16, 48 gives 16, 48, 32.
void CardinalSpline::GenerateTangents()
{
    const uint32_t last = m_numberOfVertices - 1;
    for (uint32_t i = 0; i <= last; ++i)
    {
        const Vertex& next = m_pVertices[std::min(i + 1, last)];
        const Vertex& previous = m_pVertices[i == 0 ? 0 : i - 1];
        m_pTangents[i].sx = Difference(next.sx, previous.sx);
        m_pTangents[i].sy = Difference(next.sy, previous.sy);
        m_pTangents[i].timeStamp = 0;
    }
}

void CardinalSpline::Interpolate(float time, outVertex& fill)
{
    uint32_t h, j;
    float u;
    if (!FindSegment(time, fill, h, j, u))
        return;
    // The Hermite weights make the curve pass through its keys: at u = 0 only h00 is 1, at u = 1
    // only h01. Halfway they are 0.5, 0.5, 0.125 and -0.125.
    const float u2 = u * u;
    const float u3 = u2 * u;
    const float h00 = 2.0f * u3 - 3.0f * u2 + 1.0f;
    const float h01 = -2.0f * u3 + 3.0f * u2;
    const float h10 = u3 - 2.0f * u2 + u;
    const float h11 = u3 - u2;
    const Vertex& p0 = m_pVertices[h];
    const Vertex& p1 = m_pVertices[j];
    const Vertex& m0 = m_pTangents[h];
    const Vertex& m1 = m_pTangents[j];
    // Tangents are differences, so they take the 1/16 scale without the 853.5 offset.
    fill.x = h00 * KeyX(p0) + h01 * KeyX(p1) + h10 * float(m0.sx) / 16.0f + h11 * float(m1.sx) / 16.0f;
    fill.y = h00 * KeyY(p0) + h01 * KeyY(p1) + h10 * float(m0.sy) / 16.0f + h11 * float(m1.sy) / 16.0f;
}

} // namespace AnimeshSpline
