/*
 * Tests the ribbon that replaces a run of curved notes: how its splines are built, how it is
 * sampled into cross sections, and how correct singing fills it. LozengeManager is driven
 * throughout: its Update builds the curve from the bars or from the song's own curve definitions,
 * and its Render draws the ribbon and sets the caret point. The singing tests step frame by frame,
 * feeding the score keeper a verdict before each update, and then inspect the start and end caps,
 * the fill's vertex colours and the recorded quads.
 */
#include "main/game/rendering/CurvedLozenge.h"

#include "libs/vantogl/vantogl.h"

#include "main/game/data/SongData.h"
#include "main/game/logic/ScoreKeeper.h"
#include "main/game/rendering/ElementsFixture.h"
#include "main/game/rendering/LozengeManager.h"

using testcharts::MakePage;
using testcharts::MakeSong;

namespace
{

// Supplies singers whose page is a single curved run, and a frame step that keeps clock, verdict,
// update and drawing in order.
class CurvedLozengeTest : public ElementsFixture
{
protected:
    // Three curved notes from 1.0 s to 2.5 s at one pitch, then the end marker at 3.0 s.
    Player* AddCurvedSinger(unsigned int slot, float secondPitch = 60.0f)
    {
        // Only the middle note's pitch varies: 60 keeps the run level, and another value bends it
        // there.
        SongData::Page page =
            MakePage(0, {{60, 1.0f, 1.5f}, {static_cast<int>(secondPitch), 1.5f, 2.0f}, {60, 2.0f, 2.5f}}, 3.0f);
        for (int i = 0; i < 3; ++i)
            page.m_notes[i].m_curve = true;
        // A singer in slot 1 needs two active players, even when slot 0 is empty.
        m_setUp.m_store.maingame.m_activePlayers = slot + 1;
        m_setUp.m_store.maingame.m_unifiedPageNormalisationLength = 2.0f;
        return m_setUp.AddPlayer(slot, MakeSong({page}));
    }

    // One frame: the score keeper's verdict, the bars' update and their drawing (which places the caret point).
    void Frame(LozengeManager& bars, Player* player, int frame, bool correct)
    {
        m_setUp.m_store.video.m_videoTime = frame / 60.0f;
        // The old verdict has to go first, otherwise a correct frame would carry over into a
        // silent one. The new verdict must be in place before the bars update, which reads it.
        player->GetScoreKeeper()->ResetLastFrameStatus();
        if (correct)
            player->GetScoreKeeper()->ScoreNote(0.0f, 0.0f);
        bars.Update();
        testrenderer::DrawList([&] { bars.Render(); });
    }

    static vantoMath::vector3 Centre(const Lozenge& bar)
    {
        return vantoMath::vector3(bar.m_screenPosx, bar.m_screenPosy, 0.0f);
    }
};

// Compares x and y only and takes a label, since several points are checked in a row.
void ExpectPoint(const vantoMath::vector3& actual, float x, float y, const char* what)
{
    EXPECT_NEAR(actual.GetX(), x, 0.01f) << what;
    EXPECT_NEAR(actual.GetY(), y, 0.01f) << what;
}

TEST_F(CurvedLozengeTest, AStraightRunBecomesOneStraightSplineAndNoStraightBars)
{
    AddCurvedSinger(0);
    LozengeManager bars;
    bars.Init(0);
    // Half a second before the first note, so the curve is built but nothing has been sung.
    m_setUp.m_store.video.m_videoTime = 0.5f;
    bars.Update();

    const CurvedLozenge& curve = bars.m_CurvedLozenge[0];
    ASSERT_TRUE(curve.IsActive());
    ASSERT_EQ(curve.m_iUsedSplines, 1);
    const Lozenge& first = bars.m_Lozenges[0];
    const Lozenge& last = bars.m_Lozenges[2];
    ExpectPoint(curve.m_LozShape[0].m_vEndPoint1, first.m_screenPosx, first.m_screenPosy, "start");
    ExpectPoint(curve.m_LozShape[0].m_vEndPoint2, last.m_screenPosx, last.m_screenPosy, "end");
    // Both control points sit on the start, which keeps the spline straight but spaces its samples
    // unevenly: at t = 0.5 it has covered only 1/8 of the length.
    ExpectPoint(curve.m_LozShape[0].m_vControlPoint1, first.m_screenPosx, first.m_screenPosy, "control 1");
    ExpectPoint(curve.m_LozShape[0].m_vControlPoint2, first.m_screenPosx, first.m_screenPosy, "control 2");
    // One spline gives 29 cross sections, which bound 28 segments.
    ASSERT_EQ(curve.m_usedCrossSections, 29);
    for (int i = 0; i < curve.m_usedCrossSections; ++i)
        EXPECT_FLOAT_EQ(curve.m_CrossSections[i].midPoint.GetY(), first.m_screenPosy) << i;

    // Two end sprites, the body and the fill: no straight bar of the run is drawn.
    const std::vector<scenedraws::Quad> quads = Record([&] { bars.Render(); });
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(quads[2].texture, LozengeManager::m_defaultTex);
    EXPECT_EQ(quads[3].texture, LozengeManager::m_fillTex[0]);
    // The end sprites sit on the ribbon's first and last samples.
    const int ends[2] = {0, curve.m_usedCrossSections - 1};
    // The first two quads are the end sprites, in the order start, end.
    for (int e = 0; e < 2; ++e)
    {
        const vantoMath::vector3& at = curve.m_CrossSections[ends[e]].midPoint;
        EXPECT_NEAR(0.5f * (quads[e].left + quads[e].right), at.GetX(), 0.5f) << e;
        EXPECT_NEAR(0.5f * (quads[e].top + quads[e].bottom), at.GetY(), 0.5f) << e;
    }
}

TEST_F(CurvedLozengeTest, ABendInTheRunPullsTheSplineThroughIt)
{
    AddCurvedSinger(0, 67.0f);
    LozengeManager bars;
    bars.Init(0);
    bars.Update();
    const CurvedLozenge& curve = bars.m_CurvedLozenge[0];
    // Up then down turns markedly at the middle bar, but one turn is no joint: one spline bent through it.
    EXPECT_TRUE(bars.m_Lozenges[1].m_curveMetadata.sigDiffDir);
    ASSERT_EQ(curve.m_iUsedSplines, 1);
    const Lozenge& middle = bars.m_Lozenges[1];
    // Both end bars share one pitch and both control points lie at the middle bar's height, so at
    // t = 0.5 the curve has gone 3/4 of the way from the ends' height to the middle bar's.
    ExpectPoint(curve.m_LozShape[0].m_vControlPoint1, middle.m_screenPosx - 10.0f, middle.m_screenPosy, "control 1");
    ExpectPoint(curve.m_LozShape[0].m_vControlPoint2, middle.m_screenPosx + 10.0f, middle.m_screenPosy, "control 2");
}

TEST_F(CurvedLozengeTest, CurveDefinitionsWinAndSitOnTheSingersPlate)
{
    struct Case
    {
        unsigned int slot;
        // Definitions are given in the first plate's coordinates, so the second singer's curve
        // must move by the distance between the plates.
        float yOffset;
    } cases[] = {{0, 0.0f}, {1, kPlateY[1] - kPlateY[0]}};
    for (const Case& c : cases)
    {
        Player* player = AddCurvedSinger(c.slot);
        SongData::Song::CurveDef def;
        vantoMath::vector3 ep1(400, 300, 0), cp1(500, 200, 0), ep2(800, 300, 0), cp2(700, 400, 0);
        def.curveShape.Create(&ep1, &cp1, &ep2, &cp2);
        def.pageId = 0;
        player->GetSongData()->m_CurveDefinitions = {def, def};
        // Starts the second definition at (800, 300), where the first one ends, so the two splines
        // can be told apart by their first point.
        player->GetSongData()->m_CurveDefinitions[1].curveShape.m_vEndPoint1 = ep2;
        SongData::Song::CurveDef elsewhere = def;
        // A definition for another page must be skipped, which is why two splines are expected
        // below and not three.
        elsewhere.pageId = 1;
        player->GetSongData()->m_CurveDefinitions.push_back(elsewhere);

        LozengeManager bars;
        bars.Init(c.slot);
        bars.Update();
        const CurvedLozenge& curve = bars.m_CurvedLozenge[0];
        ASSERT_EQ(curve.m_iUsedSplines, 2) << c.slot;
        ExpectPoint(curve.m_LozShape[0].m_vEndPoint1, 400.0f, 300.0f + c.yOffset, "first spline");
        ExpectPoint(curve.m_LozShape[0].m_vControlPoint2, 700.0f, 400.0f + c.yOffset, "first spline");
        ExpectPoint(curve.m_LozShape[1].m_vEndPoint1, 800.0f, 300.0f + c.yOffset, "second spline");
        // Each definition is sampled in full, and the joint is not merged into one section.
        EXPECT_EQ(curve.m_usedCrossSections, 29 + 29) << c.slot;
        // The test frees the player itself and clears the slot, so the store keeps no dangling
        // pointer. The second case then runs with slot 0 empty.
        delete m_setUp.m_store.maingame.m_players[c.slot];
        m_setUp.m_store.maingame.m_players[c.slot] = nullptr;
    }
}

TEST_F(CurvedLozengeTest, SungWholeItFillsWithItsOwnCapsAndHoldsTheCaretOnTheFront)
{
    Player* player = AddCurvedSinger(0);
    LozengeManager bars;
    bars.Init(0);
    const CurvedLozenge& curve = bars.m_CurvedLozenge[0];
    for (int frame = 0; frame <= 200; ++frame)
    {
        // Frame 60 is 1.0 s, the start of the run. The verdict stays correct after the run ends at
        // 2.5 s, so the curve itself has to stop the fill and release the caret.
        Frame(bars, player, frame, frame >= 60);
        const float t = frame / 60.0f;
        const vantoMath::vector3 held = bars.GetForcedCaretCurvePos();
        // An x of 0 means that no curve holds the caret. The end time is exclusive: at 2.5 s it is
        // already free.
        if (t < 1.0f || t >= 2.5f)
            EXPECT_FLOAT_EQ(held.GetX(), 0.0f) << t;
        else
            EXPECT_FLOAT_EQ(held.GetX(), curve.m_CrossSections[curve.m_currentVertFront].midPoint.GetX()) << t;
    }
    EXPECT_TRUE(curve.m_curveMetaData.startOfCurveHit);
    EXPECT_TRUE(curve.m_curveMetaData.endOfCurveHit);
    // Singing never broke off inside the run, so no stretch was closed with an end cap.
    EXPECT_EQ(curve.m_CurrentEndCap, 0);
    // A start cap still in use may sit only on the first cross section, where the ribbon's own end
    // sprite takes its place.
    for (int i = 0; i < curve.m_CurrentStartCap; ++i)
        EXPECT_TRUE(!curve.m_CurveStartCap[i].used || curve.m_CurveStartCap[i].crossSectionIndexNo == 0);

    // Every segment of the fill is opaque; the two ends show filled and no stretch cap is drawn.
    const std::vector<scenedraws::Quad> quads = Record([&] { bars.Render(); });
    // The count is the same as for an unsung curve, so no cap sprite was added. Only the textures
    // of the two ends have changed.
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(quads[0].texture, LozengeManager::m_endFillTex[0]);
    EXPECT_EQ(quads[1].texture, LozengeManager::m_endFillTex[0]);
    const vantoGlVertex* fill = vantoGlLockBuffer(curve.m_FillTrailVB);
    // Each segment owns four vertices and n cross sections bound n - 1 segments, so 29 sections
    // give 28 * 4 = 112 vertices to check.
    for (int v = 0; v < 4 * (curve.m_usedCrossSections - 1); ++v)
        EXPECT_EQ(fill[v].col, 0xFFFFFFFFu) << v;
}

TEST_F(CurvedLozengeTest, BreaksContinueCloseToTheirStartAndOtherwiseStartNewStretches)
{
    Player* player = AddCurvedSinger(0);
    // Twice the length used by the other tests, so the samples lie closer together and short
    // stretches can be told apart.
    m_setUp.m_store.maingame.m_unifiedPageNormalisationLength = 4.0f; // about 10 units a sample
    LozengeManager bars;
    bars.Init(0);
    const CurvedLozenge& curve = bars.m_CurvedLozenge[0];
    // Frames of correct singing: a one-frame stretch at 1.5 s, resumed a frame later, held to 1.8 s, then
    // again from 2.0 s to 2.2 s.
    auto correct = [](int frame) {
        return frame == 90 || (frame >= 92 && frame < 108) || (frame >= 120 && frame < 132);
    };
    for (int frame = 0; frame <= 160; ++frame)
        Frame(bars, player, frame, correct(frame));

    ASSERT_EQ(curve.m_CurrentStartCap, 2);
    EXPECT_FALSE(curve.m_CurveStartCap[0].used); // taken back by the resumption
    EXPECT_TRUE(curve.m_CurveStartCap[1].used);
    // The three breaks, after frames 90, 107 and 131, each leave an end cap. There are only two
    // starts, because the resumption at frame 92 continues the first stretch.
    ASSERT_EQ(curve.m_CurrentEndCap, 3);
    // Even the one-frame stretch shows at least half the ribbon's width.
    EXPECT_GE(
        curve.CalculateLength(curve.m_CurveStartCap[0].crossSectionIndexNo, curve.m_CurveEndCap[0].crossSectionIndexNo),
        16.0f);
    // Singing begins half a second into the run and stops at 2.2 s, before the run ends at 2.5 s,
    // so neither end counts as hit.
    EXPECT_FALSE(curve.m_curveMetaData.startOfCurveHit);
    EXPECT_FALSE(curve.m_curveMetaData.endOfCurveHit);

    // The fill has a gap between the stretches.
    const vantoGlVertex* fill = vantoGlLockBuffer(curve.m_FillTrailVB);
    // End cap 1 is where the stretch held to 1.8 s stopped, and start cap 1 is where singing
    // resumed at 2.0 s.
    const int gapSegment = curve.m_CurveEndCap[1].crossSectionIndexNo;
    // At least one whole segment must lie between the two caps, otherwise the transparent vertex
    // looked up next would belong to a sung stretch.
    ASSERT_LT(gapSegment, curve.m_CurveStartCap[1].crossSectionIndexNo);
    EXPECT_EQ(fill[4 * gapSegment].col, 0u);
    EXPECT_EQ(fill[4 * curve.m_CurveStartCap[1].crossSectionIndexNo].col, 0xFFFFFFFFu);
}

} // namespace
