/*
 * Turns a stream of positions into a textured ribbon. AddNewPoint filters the positions and adds
 * extra ones in bends, SetNewPoint stores them in a ring, and Build, run by Update, writes the
 * ring from newest to oldest into a vertex buffer that Render draws. Init has to come before
 * drawing because it makes the buffer and the texture, and Activate before feeding because an
 * inactive trail ignores points. After Deactivate the next updates shrink or clear what is left.
 */
#include "main/game/rendering/Trail.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "libs/vantogl/vantogl.h"
#include "main/game/data/DataStore.h"
#include "main/io/FileHelpers.h"

namespace
{
// Offered points must move at least 6 from the last stored one, while points that reach the ring,
// including those added in a bend, need only 1.
const float kMinOfferedMove = 6.0f;
const float kMinStoredMove = 1.0f;
// Measured as the distance between two unit directions, so it runs from 0 for straight on to 2 for
// a full reversal.
const float kTurnThreshold = 0.1f;
const u32 kOpaqueWhite = 0xFFFFFFFFu;

float Distance2D(const vantoMath::vector3& a, const vantoMath::vector3& b)
{
    const float dx = a.GetX() - b.GetX();
    const float dy = a.GetY() - b.GetY();
    return std::sqrt(dx * dx + dy * dy);
}
} // namespace

Trail::sTrailParameters Trail::PitchTrailParameters(const char* texture)
{
    sTrailParameters params = sTrailParameters();
    // snprintf cuts a long path to the field's size and still terminates it.
    std::snprintf(params.textureName, sizeof(params.textureName), "%s", texture);
    params.blendMode = 1;
    params.maxCrossSections = 64;
    params.startWidth = 20.0f;
    params.endWidth = 5.0f;
    params.fadeOnDeactivation = true;
    params.shrinkOnDeactivation = true;
    params.textureTiles = 1.0f;
    params.startColour = params.endColour = vantoMath::vector3(1.0f, 1.0f, 1.0f);
    params.startAlpha = 1.0f;
    params.endAlpha = 0.04f;
    params.forceUpCrossSection = true;
    params.updateColor = true;
    return params;
}

Trail::Trail()
    : m_crossSections(), m_TrailVB(0), m_trailTex(0), m_headIndex(0), m_tailIndex(0), m_currentIndex(0),
      m_usedCrossSections(0), m_noOfUsedVerts(0), m_Parameters(), m_TextureOffset(1.0f), m_active(false),
      m_DeactivateFade(0.0f)
{
}

Trail::~Trail() { Destroy(); }

// Passing null keeps the built-in settings below and uses a plain white texture.
void Trail::Init(const sTrailParameters* params)
{
    // Initialising again (a renderer entered twice) must not leak the first buffer and texture.
    Destroy();
    m_TrailVB = vantoGlGetBuffer(kMaxVerts);
    m_Parameters = sTrailParameters();
    m_Parameters.forceUpCrossSection = false;
    m_Parameters.blendMode = 1;
    m_Parameters.maxCrossSections = 55;
    m_Parameters.startWidth = 20.0f;
    m_Parameters.endWidth = 5.0f;
    m_Parameters.fadeOnDeactivation = true;
    m_Parameters.shrinkOnDeactivation = false;
    m_Parameters.textureTiles = 1.0f;
    m_Parameters.startColour = vantoMath::vector3(1.0f, 1.0f, 1.0f);
    m_Parameters.endColour = vantoMath::vector3(1.0f, 1.0f, 1.0f);
    m_Parameters.startAlpha = 1.0f;
    m_Parameters.endAlpha = 0.2f;
    m_Parameters.updateColor = true;
    if (params)
    {
        m_Parameters = *params;
        // The caller's array may lack a terminator, so the last byte is forced to zero before the
        // name is read as a string.
        m_Parameters.textureName[sizeof(m_Parameters.textureName) - 1] = '\0';
        // The ring has 64 slots; more would overrun it.
        if (m_Parameters.maxCrossSections > kMaxCrossSections)
            m_Parameters.maxCrossSections = kMaxCrossSections;
        m_trailTex = LoadTexture(m_Parameters.textureName);
    }
    else
    {
        m_trailTex = LoadTexture("shaders/textures/white.tex");
    }
    Clear();
}

// Leaves the trail inactive, so points are refused until Activate. The settings, the buffer and
// the texture are kept.
void Trail::Clear()
{
    m_DeactivateFade = m_Parameters.startAlpha;
    m_usedCrossSections = 0;
    m_noOfUsedVerts = 0;
    m_headIndex = 0;
    m_tailIndex = 0;
    m_currentIndex = 0;
    m_active = false;
    m_TextureOffset = 1.0f;
    // Zeroing the vertices stops an old ribbon from showing while a new one is still too short to
    // build.
    vantoGlVertex* vertices = m_TrailVB > 0 ? vantoGlLockBuffer(m_TrailVB) : nullptr;
    if (vertices)
    {
        std::memset(static_cast<void*>(vertices), 0, sizeof(vantoGlVertex) * kMaxVerts);
        vantoGlUnlockBuffer(m_TrailVB);
    }
}

void Trail::Activate()
{
    Clear();
    m_active = true;
}

// Unit direction from p back to the newest stored point. Points that practically coincide give (1,
// 0), which avoids dividing by zero.
vantoMath::vector3 Trail::BackToNewest(const vantoMath::vector3& p) const
{
    const vantoMath::vector3& newest = m_crossSections[m_headIndex].midPoint;
    const float dx = newest.GetX() - p.GetX();
    const float dy = newest.GetY() - p.GetY();
    const float lengthSq = dx * dx + dy * dy;
    if (lengthSq < 1e-9f)
        return vantoMath::vector3(1.0f, 0.0f, 0.0f);
    const float length = std::sqrt(lengthSq);
    return vantoMath::vector3(dx / length, dy / length, 0.0f);
}

void Trail::AddNewPoint(vantoMath::vector3 p)
{
    if (!m_active || Distance2D(p, m_lastMidPoint) < kMinOfferedMove)
        return;
    // The first point has no predecessor, so there is no direction to compare and it goes straight
    // into slot 0.
    if (m_usedCrossSections == 0)
    {
        m_headIndex = m_tailIndex = m_currentIndex = 0;
        m_crossSections[0].midPoint = vantoMath::vector3(p.GetX(), p.GetY(), 0.0f);
        if (m_Parameters.forceUpCrossSection)
            m_crossSections[0].crossVector = vantoMath::vector3(0.0f, 1.0f, 0.0f);
        m_lastMidPoint = m_crossSections[0].midPoint;
        m_usedCrossSections = 1;
        return;
    }

    const vantoMath::vector3 d = BackToNewest(p);
    const float turn = Distance2D(d, m_lastDirection);
    if (turn > kTurnThreshold)
    {
        // Sharp turns get more, closer points so the ribbon bends smoothly.
        const vantoMath::vector3 newest = m_crossSections[m_headIndex].midPoint;
        // A right-angle turn measures about 1.414, giving 14.14 steps and so 14 extra points. If p
        // is 28.28 away they lie 2 apart. The exact end point follows after the loop.
        const float steps = turn / kTurnThreshold;
        const float stepX = (p.GetX() - newest.GetX()) / steps;
        const float stepY = (p.GetY() - newest.GetY()) / steps;
        const int whole = static_cast<int>(steps);
        for (int k = 1; k <= whole; ++k)
            SetNewPoint(newest.GetX() + k * stepX, newest.GetY() + k * stepY);
    }
    SetNewPoint(p.GetX(), p.GetY());
    m_lastDirection = d;
}

void Trail::SetNewPoint(float x, float y)
{
    const vantoMath::vector3 p(x, y, 0.0f);
    // Repeats the distance test because bend points can lie much closer together than offered
    // ones.
    if (Distance2D(p, m_lastMidPoint) < kMinStoredMove)
        return;
    vantoMath::vector3 cross(0.0f, 1.0f, 0.0f);
    if (!m_Parameters.forceUpCrossSection)
    {
        const vantoMath::vector3 d = BackToNewest(p);
        // The direction turned by 90 degrees, so the ribbon is widened across its path instead of
        // straight up.
        cross = vantoMath::vector3(d.GetY(), -d.GetX(), 0.0f);
    }
    m_headIndex = (m_headIndex + 1) % kMaxCrossSections;
    m_crossSections[m_headIndex].midPoint = p;
    m_crossSections[m_headIndex].crossVector = cross;
    m_lastMidPoint = p;
    ++m_usedCrossSections;
    // Dropping the oldest point as soon as the limit is reached leaves at most one less than it: a
    // limit of 64 keeps 63 points.
    if (m_usedCrossSections >= m_Parameters.maxCrossSections)
    {
        m_tailIndex = (m_tailIndex + 1) % kMaxCrossSections;
        --m_usedCrossSections;
    }
}

const Trail::sCrossSection& Trail::PointFromHead(int k) const
{
    // Adding the ring size before the second modulo handles C++'s negative remainders: head 2 and
    // k 5 give -3, which becomes slot 61.
    return m_crossSections[((m_headIndex - k) % kMaxCrossSections + kMaxCrossSections) % kMaxCrossSections];
}

// With fading on, the whole trail goes at the first update after Deactivate. With only shrinking
// on, it loses one point per update. With both off and a positive start alpha, it stays until
// cleared.
void Trail::Update()
{
    if (!m_active && m_usedCrossSections > 0)
    {
        if (m_Parameters.shrinkOnDeactivation)
        {
            m_tailIndex = (m_tailIndex + 1) % kMaxCrossSections;
            --m_usedCrossSections;
        }
        if (m_Parameters.fadeOnDeactivation)
            m_DeactivateFade = 0.0f;
        if (m_DeactivateFade <= 0.0f || m_usedCrossSections == 0)
            Clear();
    }
    Build();
}

void Trail::Build()
{
    const int n = m_usedCrossSections;
    // A live trail of one or two points is not built; the buffer keeps the zeros that Activate
    // wrote.
    if (n == 0 || (n < 3 && m_active))
        return;
    vantoGlVertex* vertices = m_TrailVB > 0 ? vantoGlLockBuffer(m_TrailVB) : nullptr;
    if (!vertices)
        return;

    // Widths are offsets to each side of the midpoint. Going from 20 to 5 over 4 points, the step
    // is -3.75 and the points get 20, 16.25, 12.5 and 8.75.
    const float widthStep = (m_Parameters.endWidth - m_Parameters.startWidth) / static_cast<float>(n);
    const float uStep = -m_Parameters.textureTiles / static_cast<float>(n);
    const u32 colour = m_Parameters.updateColor ? kOpaqueWhite : 0u;
    float w = m_Parameters.startWidth;
    float u = m_TextureOffset;
    int count = 0;
    // Each neighbouring pair writes four vertices, so the 63 points the ring can hold need 62 * 4
    // = 248 of the 256.
    for (int k = 0; k + 1 < n; ++k)
    {
        const sCrossSection& a = PointFromHead(k);
        const sCrossSection& b = PointFromHead(k + 1);
        const float wb = w + widthStep;
        const float ub = u + uStep;
        vertices[count++] = {a.midPoint.GetX() + w * a.crossVector.GetX(),
                             a.midPoint.GetY() + w * a.crossVector.GetY(),
                             0.0f,
                             colour,
                             u,
                             0.0f};
        vertices[count++] = {b.midPoint.GetX() + wb * b.crossVector.GetX(),
                             b.midPoint.GetY() + wb * b.crossVector.GetY(),
                             0.0f,
                             colour,
                             ub,
                             0.0f};
        vertices[count++] = {a.midPoint.GetX() - w * a.crossVector.GetX(),
                             a.midPoint.GetY() - w * a.crossVector.GetY(),
                             0.0f,
                             colour,
                             u,
                             1.0f};
        vertices[count++] = {b.midPoint.GetX() - wb * b.crossVector.GetX(),
                             b.midPoint.GetY() - wb * b.crossVector.GetY(),
                             0.0f,
                             colour,
                             ub,
                             1.0f};
        w = wb;
        u = ub;
    }
    m_noOfUsedVerts = count;
    // The whole buffer is drawn, so the unused rest is filled with one repeated, transparent
    // vertex that covers no area.
    vantoGlVertex last = count > 0 ? vertices[count - 1] : vantoGlVertex{0.0f, 0.0f, 0.0f, 0u, 0.0f, 0.0f};
    last.col = 0u;
    for (int i = count; i < kMaxVerts; ++i)
        vertices[i] = last;
    vantoGlUnlockBuffer(m_TrailVB);
}

void Trail::Render()
{
    if (m_usedCrossSections == 0 || g_pDataStore->maingame.m_renderCaretInCentreOfBackplate)
        return;
    // The blend mode is global state, so it is put back for whatever is drawn next.
    const int savedBlend = vantoGetBlendmode();
    vantoSetBlendmode(m_Parameters.blendMode == 2 ? 2 : 1);
    vantoGlSetTexture(m_trailTex);
    vantoGlColor(kOpaqueWhite);
    vantoGlDrawBuffer(m_TrailVB);
    vantoSetBlendmode(savedBlend);
}

// Handles are zeroed after release, so Init, the owner and the destructor can all call this in
// turn.
void Trail::Destroy()
{
    if (m_TrailVB > 0)
        vantoGlReleaseBuffer(m_TrailVB);
    m_TrailVB = 0;
    if (m_trailTex != 0)
        DeleteTexture(m_trailTex);
    m_trailTex = 0;
}
