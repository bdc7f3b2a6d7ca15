/*
 * Draws a curved note as a textured ribbon and colours in the stretches that were sung correctly.
 * SetCurve collects splines; BuildGeometry samples them into cross sections and writes two
 * identical vertex buffers, a visible body and a fill that starts with colour 0. Each Update reads
 * the singer's hit state, rebuilds if asked to, and lets ProcessFill whiten the fill segments up
 * to the current time and record caps where stretches begin and end. Render draws the ends, the
 * body, the fill and then the caps. Segment n always owns vertices 4n to 4n + 3, and both building
 * and filling rely on that.
 */
#include "main/game/rendering/CurvedLozenge.h"

#include <cmath>
#include <cstring>

#include "base/vantoAssert.h"
#include "libs/vantogl/vantogl.h"
#include "main/game/data/DataStore.h"
#include "main/game/logic/NoteMapping.h"
#include "main/game/logic/Player.h"
#include "main/game/logic/ScoreKeeper.h"
#include "main/game/rendering/LozengeManager.h"

namespace
{
// Passed for all four texture coordinates, this makes RenderEdgeOfCurve draw the whole sprite;
// real coordinates here run from 0 to 1.
const float kWholeTexture = -10.0f;
const unsigned int kOpaqueWhite = 0xFFFFFFFFu;

// Works in x and y only. Two samples on the same spot have no direction, so a default vector comes
// back instead of a division by zero.
vantoMath::vector3 Normalised(float x, float y)
{
    const float length = std::sqrt(x * x + y * y);
    if (length <= 0.0f)
        return vantoMath::vector3();
    return vantoMath::vector3(x / length, y / length, 0.0f);
}

float Distance(const vantoMath::vector3& a, const vantoMath::vector3& b)
{
    const float dx = b.GetX() - a.GetX();
    const float dy = b.GetY() - a.GetY();
    return std::sqrt(dx * dx + dy * dy);
}

// The sign of halfWidth picks the side of the ribbon. The texture varies only across the ribbon,
// through v; u stays at 1 along its whole length.
vantoGlVertex RibbonVertex(const vantoMath::vector3& at, const vantoMath::vector3& cross, float halfWidth, float v)
{
    return vantoGlVertex{at.GetX() + halfWidth * cross.GetX(), at.GetY() + halfWidth * cross.GetY(), 0.0f, 0u, 1.0f, v};
}

float VideoTime() { return g_pDataStore->video.m_videoTime; }
} // namespace

CurvedLozenge::CurvedLozenge()
    : m_TrailVB(0), m_FillTrailVB(0), m_ForceUpdate(true), m_Granularity(9.0f / 256.0f), m_TrailWidth(32.0f),
      m_CrossSections(), m_usedCrossSections(0), m_iFillFromCrossSection(-1), m_CurveStartCap(), m_CurrentStartCap(0),
      m_CurveEndCap(), m_CurrentEndCap(0), m_currentVertFront(0), m_SungCorrect(false), m_SungCorrectLastFrame(false),
      m_playerId(0), m_iCurrentSpline(0), m_iUsedSplines(0), m_Active(false)
{
}

// The buffers must exist before Clear, which wipes their vertices. A handle of 0 means there is no
// buffer.
void CurvedLozenge::Init()
{
    m_TrailVB = vantoGlGetBuffer(MAX_VERTS);
    m_FillTrailVB = vantoGlGetBuffer(MAX_VERTS);
    VANTO_ASSERT_MSG(m_TrailVB > 0, "m_TrailVB>0");
    VANTO_ASSERT_MSG(m_FillTrailVB > 0, "m_FillTrailVB>0");
    m_Granularity = 9.0f / 256.0f;
    m_TrailWidth = 32.0f;
    m_iUsedSplines = 0;
    Clear();
}

void CurvedLozenge::Destroy()
{
    if (m_TrailVB > 0)
        vantoGlReleaseBuffer(m_TrailVB);
    if (m_FillTrailVB > 0)
        vantoGlReleaseBuffer(m_FillTrailVB);
    m_TrailVB = 0;
    m_FillTrailVB = 0;
}

// Forgets the built ribbon and the singing progress but keeps the splines and m_iUsedSplines,
// because BuildGeometry calls this and then samples those splines. It also raises m_ForceUpdate,
// so the next Update builds again.
void CurvedLozenge::Clear()
{
    m_iCurrentSpline = 0;
    m_ForceUpdate = true;
    m_usedCrossSections = 0;
    m_iFillFromCrossSection = -1;
    m_SungCorrect = false;
    m_SungCorrectLastFrame = false;
    m_Active = false;
    m_currentVertFront = 0;
    for (sCrossSection& section : m_CrossSections)
        section = sCrossSection();
    for (int buffer : {m_TrailVB, m_FillTrailVB})
    {
        vantoGlVertex* vertices = buffer > 0 ? vantoGlLockBuffer(buffer) : nullptr;
        if (vertices)
            std::memset(static_cast<void*>(vertices), 0, sizeof(vantoGlVertex) * MAX_VERTS);
    }
    ClearCaps();
}

void CurvedLozenge::ClearCaps()
{
    m_CurrentStartCap = 0;
    m_CurrentEndCap = 0;
    for (int i = 0; i < kMaxCaps; ++i)
    {
        m_CurveStartCap[i] = CurveCaps{sCrossSection(), false, -1};
        m_CurveEndCap[i] = CurveCaps{sCrossSection(), false, -1};
    }
}

// The call to make before setting the curves of a new note. Clear alone rewinds the write slot but
// leaves the old spline count and meta data in place.
void CurvedLozenge::ResetForRebuild()
{
    Clear();
    m_iUsedSplines = 0;
    m_curveMetaData.Clear();
}

void CurvedLozenge::SetCurve(vantoMath::vector3 ep1, vantoMath::vector3 cp1, vantoMath::vector3 ep2,
                             vantoMath::vector3 cp2)
{
    // A tenth spline has no slot; the sample table only holds eight anyway.
    if (m_iCurrentSpline >= kMaxSplines)
        return;
    m_LozShape[m_iCurrentSpline].Create(&ep1, &cp1, &ep2, &cp2);
    ++m_iCurrentSpline;
    ++m_iUsedSplines;
}

// Appends one sample; the caller must make sure the table has room. The direction points back to
// the previous sample, and the cross vector is at right angles to it: going from (10, 50) to (20,
// 50) gives direction (-1, 0) and cross vector (0, 1).
void CurvedLozenge::AddCrossSection(const vantoMath::vector3& point)
{
    sCrossSection& section = m_CrossSections[m_usedCrossSections];
    section.midPoint = point;
    if (m_usedCrossSections > 0)
    {
        const vantoMath::vector3& previous = m_CrossSections[m_usedCrossSections - 1].midPoint;
        const vantoMath::vector3 d = Normalised(previous.GetX() - point.GetX(), previous.GetY() - point.GetY());
        section.crossVector = vantoMath::vector3(d.GetY(), -d.GetX(), 0.0f);
        section.direction = d;
        if (m_usedCrossSections == 1)
        {
            // The first sample looks back along the same line.
            m_CrossSections[0].crossVector = section.crossVector;
            m_CrossSections[0].direction = d;
        }
    }
    ++m_usedCrossSections;
}

void CurvedLozenge::BuildGeometry()
{
    VANTO_ASSERT_MSG(m_TrailVB > 0, "m_TrailVB > 0");
    for (int s = 0; s < m_iUsedSplines; ++s)
        m_LozShape[s].SetupVariables();
    Clear();

    // Splines past what the sample table holds are left out rather than overrunning it.
    for (int s = 0; s < m_iUsedSplines; ++s)
    {
        float t = 0.0f;
        // The first spline's start point is added by hand, so its loop begins one step in; later
        // splines begin at 0, where the one before ends. With a step of 9/256 a spline gets 29
        // samples, the last at 252/256.
        if (s == 0)
        {
            vantoMath::vector3 start;
            m_LozShape[0].GetPosition(&start, 0.0f);
            AddCrossSection(start);
            t = m_Granularity;
        }
        for (; t < 1.0f && m_usedCrossSections < MAX_CROSS_SECTIONS; t += m_Granularity)
        {
            vantoMath::vector3 point;
            m_LozShape[s].GetPosition(&point, t);
            AddCrossSection(point);
        }
    }

    vantoGlVertex* body = m_TrailVB > 0 ? vantoGlLockBuffer(m_TrailVB) : nullptr;
    vantoGlVertex* bodyOther = m_TrailVB > 0 ? vantoGlLockOtherBuffer(m_TrailVB) : nullptr;
    vantoGlVertex* fill = m_FillTrailVB > 0 ? vantoGlLockBuffer(m_FillTrailVB) : nullptr;
    vantoGlVertex* fillOther = m_FillTrailVB > 0 ? vantoGlLockOtherBuffer(m_FillTrailVB) : nullptr;
    if (body && fill)
    {
        const float h = 0.5f * m_TrailWidth;
        int count = 0;
        // Four vertices per pair of neighbouring samples: 29 samples make 28 segments and 112
        // vertices.
        for (int i = 1; i < m_usedCrossSections; ++i)
        {
            VANTO_ASSERT_MSG(count + 4 <= MAX_VERTS, "iVertCounter < MAX_VERTS");
            const sCrossSection& p = m_CrossSections[i - 1];
            const sCrossSection& c = m_CrossSections[i];
            body[count++] = RibbonVertex(p.midPoint, p.crossVector, h, 1.0f);
            body[count++] = RibbonVertex(c.midPoint, c.crossVector, h, 1.0f);
            body[count++] = RibbonVertex(p.midPoint, p.crossVector, -h, 0.0f);
            body[count++] = RibbonVertex(c.midPoint, c.crossVector, -h, 0.0f);
        }
        // The unused rest of the buffer repeats the last vertex, so it collapses to a point and
        // shows nothing.
        const vantoGlVertex last = count > 0 ? body[count - 1] : vantoGlVertex{0.0f, 0.0f, 0.0f, 0u, 0.0f, 0.0f};
        for (int i = count; i < MAX_VERTS; ++i)
            body[i] = last;
        // The fill has the same shape with colour 0; ProcessFill later raises the colour of single
        // segments.
        for (int i = 0; i < MAX_VERTS; ++i)
        {
            fill[i] = body[i];
            fill[i].col = 0u;
        }
        // Both copies of each buffer get the same vertices, so the ribbon looks the same whichever
        // one is drawn.
        if (bodyOther && bodyOther != body)
            std::memcpy(static_cast<void*>(bodyOther), body, sizeof(vantoGlVertex) * MAX_VERTS);
        if (fillOther && fillOther != fill)
            std::memcpy(static_cast<void*>(fillOther), fill, sizeof(vantoGlVertex) * MAX_VERTS);
        vantoGlUnlockBuffer(m_TrailVB);
        vantoGlUnlockBuffer(m_FillTrailVB);
    }
    // Has to come after Clear, which sets the flag; otherwise every Update would build again and
    // lose the fill.
    m_ForceUpdate = false;
    m_Active = true;
}

// The hit state is read first because the fill reacts to changes between two frames. On a frame
// that rebuilds, Clear drops that state again, so filling starts with the next Update at the
// earliest.
void CurvedLozenge::Update()
{
    UpdateInput();
    if (m_ForceUpdate)
        BuildGeometry();
    ProcessFill();
}

void CurvedLozenge::UpdateInput() { m_SungCorrect = IsSungCorrect(); }

// Also moves the current state into m_SungCorrectLastFrame, so it must run once per frame: a
// second call would hide the change ProcessFill looks for. Talent mode counts as sung throughout;
// a missing player or score keeper counts as not sung.
bool CurvedLozenge::IsSungCorrect()
{
    m_SungCorrectLastFrame = m_SungCorrect;
    const MainGameData& game = g_pDataStore->maingame;
    if (game.m_academyMode == AcademyMode_Talent)
        return true;
    const Player* player = m_playerId < MainGameData::kMaxPlayers ? game.m_players[m_playerId] : nullptr;
    return player && player->GetScoreKeeper() && player->GetScoreKeeper()->LastFrameWasCorrect();
}

// The two samples may come in either order, and an index outside the table gives 0. From 3 to 5 it
// adds three segments, 3-4, 4-5 and 5-6, so equal indexes still give one segment's length.
// ProcessFill asks only while the front is before the last used sample, so the extra segment ends
// on a real one.
float CurvedLozenge::CalculateLength(int from, int to) const
{
    if (from < 0 || from >= MAX_CROSS_SECTIONS || to < 0 || to >= MAX_CROSS_SECTIONS)
        return 0.0f;
    const int lo = from < to ? from : to;
    const int hi = from < to ? to : from;
    float length = 0.0f;
    // The segment after hi counts too; the table's last sample has none.
    for (int i = lo; i <= hi && i + 1 < MAX_CROSS_SECTIONS; ++i)
        length += Distance(m_CrossSections[i].midPoint, m_CrossSections[i + 1].midPoint);
    return length;
}

// Copies the sample into the next free slot. When the table is full the cap is dropped, though the
// fill itself carries on.
void CurvedLozenge::PlaceCap(CurveCaps* caps, int& counter, int sample)
{
    if (counter >= kMaxCaps)
        return;
    caps[counter] = CurveCaps{m_CrossSections[sample], true, sample};
    ++counter;
}

void CurvedLozenge::ProcessFill()
{
    const float t = VideoTime();
    // A negative start time means there is nothing to follow yet.
    if (m_curveMetaData.curveStartTime < 0.0f || t < m_curveMetaData.curveStartTime || m_usedCrossSections == 0)
        return;

    float nowX = 0.0f;
    float nowY = 0.0f;
    NoteToScreenCoords(m_playerId, 0.0f, t, nowX, nowY);
    // The front is the last sample left of the current time's x, or 0 if none is. This takes the
    // samples to run from left to right. One sample at or below x 0 stops the whole update,
    // leaving fill and caps as they are.
    int front = 0;
    for (int i = 0; i < m_usedCrossSections; ++i)
    {
        const float x = m_CrossSections[i].midPoint.GetX();
        if (x <= 0.0f)
            return;
        if (x < nowX)
            front = i;
    }
    m_currentVertFront = front;
    const int last = m_usedCrossSections - 1;

    // Reaching the last sample while singing, before the end time, switches the end piece to its
    // filled texture in Render.
    if (front >= last && m_SungCorrect && t < m_curveMetaData.curveEndTime)
        m_curveMetaData.endOfCurveHit = true;

    // A stretch opens when singing turns correct, or while the front is still on the first sample.
    // Nothing opens on the last sample, as no segment follows it.
    if (m_SungCorrect && (!m_SungCorrectLastFrame || front == 0) && front < last)
    {
        CurveCaps* previous = nullptr;
        for (int i = m_CurrentStartCap - 1; i >= 0 && !previous; --i)
            if (m_CurveStartCap[i].used)
                previous = &m_CurveStartCap[i];
        // With a width of 32 the limit is 27.2 units, measured from the start of the latest
        // stretch whose cap is still in use.
        if (previous && CalculateLength(previous->crossSectionIndexNo, front) < 0.85f * m_TrailWidth)
        {
            // Resumed close to where the last stretch began: carry on with that stretch.
            previous->used = false;
            m_iFillFromCrossSection = previous->crossSectionIndexNo;
        }
        else
        {
            if (m_CurrentStartCap < kMaxCaps)
            {
                PlaceCap(m_CurveStartCap, m_CurrentStartCap, front);
                if (front == 0)
                    m_curveMetaData.startOfCurveHit = true;
            }
            m_iFillFromCrossSection = front;
        }
    }

    // -1 means no stretch is open, so there is nothing to colour.
    if (m_iFillFromCrossSection == -1)
        return;

    const bool stretchEnded = !m_SungCorrect && m_SungCorrectLastFrame;
    if (stretchEnded)
    {
        // Every stretch shows at least half the ribbon's width.
        while (front < last && CalculateLength(m_iFillFromCrossSection, front) < 0.5f * m_TrailWidth)
            ++front;
        PlaceCap(m_CurveEndCap, m_CurrentEndCap, front);
    }

    vantoGlVertex* fill = vantoGlLockBuffer(m_FillTrailVB);
    vantoGlVertex* fillOther = vantoGlLockOtherBuffer(m_FillTrailVB);
    // Colours the whole open stretch again each frame, in both copies. Segment n joins samples n
    // and n + 1, so the loop stops before the front: a stretch from 5 to 7 whitens segments 5 and
    // 6, vertices 20 to 27.
    for (int segment = m_iFillFromCrossSection; segment < front; ++segment)
        for (int v = 4 * segment; v < 4 * segment + 4 && v < MAX_VERTS; ++v)
        {
            if (fill)
                fill[v].col = kOpaqueWhite;
            if (fillOther)
                fillOther[v].col = kOpaqueWhite;
        }
    if (fill)
        vantoGlUnlockBuffer(m_FillTrailVB);

    // Closed only after the colouring, which still needs the start sample for the last part of the
    // stretch.
    if (stretchEnded)
        m_iFillFromCrossSection = -1;
}

void CurvedLozenge::RenderEdgeOfCurve(float x, float y, float dx, float dy, float angleOffset, unsigned int texture,
                                      float uLeft, float vTop, float uRight, float vBottom)
{
    // The offset lines the sprite up with the ribbon. For one running right the direction is (-1,
    // 0), atan2 gives 90 degrees and an offset of -90 leaves the sprite unturned.
    const float angle = std::atan2(-dx, dy) * 180.0f / 3.14159265f + angleOffset;
    vantoGlPushMatrix();
    vantoGlTranslate(x, y, 0.0f);
    vantoGlRotateZ(angle);
    vantoGlUpdateMatrix(); // draws take the matrix built here, not the stack
    vantoGlColor(kOpaqueWhite);
    vantoGlSetTexture(texture);
    // A partial texture is drawn at half width, so half a cap keeps its proportions.
    if (uLeft == kWholeTexture && vTop == kWholeTexture && uRight == kWholeTexture && vBottom == kWholeTexture)
        vantoGlDrawSpriteC(0.0f, 0.0f, 0.0f, m_TrailWidth, m_TrailWidth);
    else
        vantoGlDrawSpriteCUV(0.0f, 0.0f, 0.0f, 0.5f * m_TrailWidth, m_TrailWidth, uLeft, vTop, uRight, vBottom);
    vantoGlPopMatrix();
}

// Closes off the sung stretches inside the ribbon, with the left half of the fill texture at a
// start and the right half at an end. Caps on the first or last sample are skipped, because Render
// draws whole end pieces there.
void CurvedLozenge::RenderCurveCaps()
{
    const int index = LozengeManager::ColourIndex(m_playerId);
    const int last = m_usedCrossSections - 1;
    for (int i = 0; i < m_CurrentStartCap; ++i)
    {
        const CurveCaps& cap = m_CurveStartCap[i];
        if (!cap.used || cap.crossSectionIndexNo == 0)
            continue;
        const sCrossSection& s = cap.crossSecCap;
        RenderEdgeOfCurve(s.midPoint.GetX(), s.midPoint.GetY(), s.direction.GetX(), s.direction.GetY(), -90.0f,
                          LozengeManager::m_endFillTex[index], 0.0f, 0.0f, 0.5f, 1.0f);
    }
    for (int i = 0; i < m_CurrentEndCap; ++i)
    {
        const CurveCaps& cap = m_CurveEndCap[i];
        if (!cap.used || cap.crossSectionIndexNo == last)
            continue;
        const sCrossSection& s = cap.crossSecCap;
        RenderEdgeOfCurve(s.midPoint.GetX(), s.midPoint.GetY(), s.direction.GetX(), s.direction.GetY(), -90.0f,
                          LozengeManager::m_endFillTex[index], 0.5f, 0.0f, 1.0f, 1.0f);
    }
}

void CurvedLozenge::Render()
{
    m_middleOfCurve = vantoMath::vector3();
    if (m_usedCrossSections == 0)
        return;
    const int index = LozengeManager::ColourIndex(m_playerId);
    const int last = m_usedCrossSections - 1;
    const sCrossSection& first = m_CrossSections[0];
    const sCrossSection& end = m_CrossSections[last];

    RenderEdgeOfCurve(first.midPoint.GetX(), first.midPoint.GetY(), first.direction.GetX(), first.direction.GetY(),
                      -90.0f,
                      m_curveMetaData.startOfCurveHit ? LozengeManager::m_endFillTex[index] : LozengeManager::m_endTex,
                      kWholeTexture, kWholeTexture, kWholeTexture, kWholeTexture);
    RenderEdgeOfCurve(end.midPoint.GetX(), end.midPoint.GetY(), end.direction.GetX(), end.direction.GetY(), -90.0f,
                      m_curveMetaData.endOfCurveHit ? LozengeManager::m_endFillTex[index] : LozengeManager::m_endTex,
                      kWholeTexture, kWholeTexture, kWholeTexture, kWholeTexture);

    // The body goes over the two ends, hiding their inner halves.
    vantoGlSetTexture(LozengeManager::m_defaultTex);
    vantoGlDrawBuffer(m_TrailVB);
    vantoGlSetTexture(LozengeManager::m_fillTex[index]);
    vantoGlDrawBufferVertexColour(m_FillTrailVB);
    RenderCurveCaps();

    // From the start time on, m_middleOfCurve follows the fill front. While the singer is on the
    // note, a half cap rounds off that moving front; its offset of 90 instead of -90 turns the
    // left half to face forwards.
    const float t = VideoTime();
    if (t >= m_curveMetaData.curveStartTime)
    {
        const sCrossSection& front = m_CrossSections[m_currentVertFront];
        m_middleOfCurve = front.midPoint;
        if (m_SungCorrect && !m_curveMetaData.endOfCurveHit && t < m_curveMetaData.curveEndTime)
            RenderEdgeOfCurve(front.midPoint.GetX(), front.midPoint.GetY(), front.direction.GetX(),
                              front.direction.GetY(), 90.0f, LozengeManager::m_endFillTex[index], 0.0f, 0.0f, 0.5f,
                              1.0f);
    }
    // Once the note is over the position goes back to the default vector.
    if (t >= m_curveMetaData.curveEndTime)
        m_middleOfCurve = vantoMath::vector3();
}
