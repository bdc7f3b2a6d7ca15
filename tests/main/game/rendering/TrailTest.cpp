#include "main/game/rendering/Trail.h"

#include <cstring>

#include "main/game/rendering/ElementsFixture.h"

namespace
{

class TrailTest : public ElementsFixture
{
protected:
    void SetUp() override
    {
        ElementsFixture::SetUp();
        const Trail::sTrailParameters params =
            Trail::PitchTrailParameters("game/skins/Trillo/textures/trails/Trail01.tex");
        m_trail.reset(new Trail());
        m_trail->Init(&params);
        m_trail->Activate();
    }
    void TearDown() override
    {
        m_trail.reset();
        ElementsFixture::TearDown();
    }

    // Offers a ball moving right by `step` units a frame for `frames` frames from x 500.
    void MoveRight(float step, int frames, float y = 300.0f)
    {
        for (int i = 0; i < frames; ++i)
            m_trail->AddNewPoint(vantoMath::vector3(m_x += step, y, 0.0f));
    }

    std::unique_ptr<Trail> m_trail;
    float m_x = 500.0f;
};

TEST_F(TrailTest, PointsFollowOnlyRealMovementAndTheOldestDropOff)
{
    struct Case
    {
        const char* what;
        float step;
        int frames;
        int added;
    } cases[] = {
        {"a ball standing still adds nothing", 0.0f, 10, 0},
        {"moving 4 a frame adds a point every other frame", 4.0f, 10, 5},
        {"moving 10 a frame adds one each frame", 10.0f, 10, 10},
        {"a long song keeps 63 points at most", 10.0f, 200, 200},
    };
    for (const Case& c : cases)
    {
        m_trail->Activate();
        m_x = 500.0f;
        m_trail->AddNewPoint(vantoMath::vector3(m_x, 300.0f, 0.0f));
        // The first move right sets the direction (with fill-in points of its own), the second is plain.
        MoveRight(10.0f, 1);
        const int settled = m_trail->UsedCrossSections();
        MoveRight(10.0f, 1);
        ASSERT_EQ(m_trail->UsedCrossSections(), settled + 1) << c.what;
        MoveRight(c.step, c.frames);
        EXPECT_EQ(m_trail->UsedCrossSections(), std::min(63, settled + 1 + c.added)) << c.what;
    }
}

TEST_F(TrailTest, ASharpTurnIsFilledInAlongTheStraightLine)
{
    m_trail->AddNewPoint(vantoMath::vector3(m_x, 300.0f, 0.0f));
    MoveRight(10.0f, 3);
    const int before = m_trail->UsedCrossSections();
    // From heading right to jumping straight up: the direction changes by the square root of 2.
    m_trail->AddNewPoint(vantoMath::vector3(m_x, 280.0f, 0.0f));
    EXPECT_EQ(m_trail->UsedCrossSections() - before, 14);
    for (int k = 0; k < 14; ++k)
    {
        EXPECT_FLOAT_EQ(m_trail->PointFromHead(k).midPoint.GetX(), m_x) << k;
        EXPECT_LT(m_trail->PointFromHead(k).midPoint.GetY(), 300.0f) << k;
    }
}

TEST_F(TrailTest, BuildsFromTheThirdPointNarrowingTowardsItsTail)
{
    m_trail->AddNewPoint(vantoMath::vector3(m_x, 300.0f, 0.0f));
    m_trail->Update();
    EXPECT_EQ(m_trail->UsedVerts(), 0);

    MoveRight(10.0f, 1);
    const int n = m_trail->UsedCrossSections();
    ASSERT_GE(n, 3);
    m_trail->Update();
    EXPECT_EQ(m_trail->UsedVerts(), 4 * (n - 1));

    // Upright cross-sections: the head's half-width is the start width.
    const std::vector<scenedraws::Quad> quads = Record([&] { m_trail->Render(); });
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0].bottom - quads[0].top, 40.0f);
    EXPECT_FLOAT_EQ(quads[0].right, m_x);

    // Drawn nothing while the caret sits in the centre of the plate.
    m_setUp.m_store.maingame.m_renderCaretInCentreOfBackplate = true;
    EXPECT_TRUE(Record([&] { m_trail->Render(); }).empty());
}

TEST_F(TrailTest, ALetGoTrailVanishesAtItsNextUpdate)
{
    m_trail->AddNewPoint(vantoMath::vector3(m_x, 300.0f, 0.0f));
    MoveRight(10.0f, 5);
    m_trail->Update();
    m_trail->Deactivate();
    EXPECT_EQ(Record([&] { m_trail->Render(); }).size(), 1u); // still drawn in the frame it was let go
    MoveRight(10.0f, 1);                                      // and it takes no more points
    m_trail->Update();
    EXPECT_EQ(m_trail->UsedCrossSections(), 0);
    EXPECT_TRUE(Record([&] { m_trail->Render(); }).empty());
}

} // namespace
