/*
 * Exercises one particle at a time, taken from slot 0 of a test manager's pool. A test activates
 * it, overwrites the fields it cares about, steps it with chosen time steps and reads the result
 * from its fields or from the vertices it writes into its buffer. The order matters: Activate
 * comes first so that it cannot undo the test's values, and trails need CollapsePositions after
 * their position is set. Steered trails also report back to the manager, through the gainedSpark
 * flag of a player.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "libs/vantogl/vantogl.h"
#include "main/TrilFX/TrilFXParticle.h"
#include "support/main/TestFx.h"

namespace
{
using vantoMath::vector3;

// Gives neutral settings, so that each test changes only what it examines: damping 1 and negative
// speed limits leave the velocity alone, and three equal scale keys keep the size at 10 for the
// whole life. The lag of 3 is for trails.
void Prepare(TrilFXParticle& p, eVFXParticleTypes type, float lifetime)
{
    p.Activate(lifetime, VFX_TEXTURE_STAR, VFX_BLEND_ADDITIVE, type);
    p.m_MidPoint = 0.5f;
    p.m_VelDamp = vector3(1.0f, 1.0f, 1.0f);
    p.m_MaxSquaredVel = vector3(-1.0f, -1.0f, -1.0f);
    p.m_Scale = vector3(10.0f, 10.0f, 10.0f);
    p.m_LagAmount = 3;
}

// The three keys are the values at birth, at the midpoint and at death, with straight lines
// between them. With keys 0, 1, 2 and the midpoint at 0.5, time 0.75 is halfway through the second
// stretch and gives 1.5.
TEST(TrilFXParticleTest, EnvelopesRunFromBirthThroughTheMiddleKeyToDeath)
{
    TestFx t;
    TrilFXParticle& p = *t.fx.m_Particles[0];
    struct Case
    {
        float mid, t, expected;
    } cases[] = {
        {0.5f, 0.0f, 0.0f},  {0.5f, 0.25f, 0.5f},   {0.5f, 0.5f, 1.0f},
        {0.5f, 0.75f, 1.5f}, {0.5f, 1.0f, 2.0f},    {0.5f, -0.5f, 0.0f}, // unborn: the birth key
        {0.0f, 0.0f, 1.0f},                                              // middle key at 0: the birth key is never used
        {0.0f, 0.5f, 1.5f},  {0.25f, 0.125f, 0.5f},
    };
    for (const Case& c : cases)
    {
        p.m_MidPoint = c.mid;
        // With the midpoint at 0 the birth key is 9, a value that would stand out at once if it
        // leaked into the result.
        EXPECT_FLOAT_EQ(p.Envelope(vector3(c.mid == 0.0f ? 9.0f : 0.0f, 1.0f, 2.0f), c.t), c.expected)
            << c.mid << " " << c.t;
    }
}

TEST(TrilFXParticleTest, ColoursPackAsRedGreenBlueAlpha)
{
    // Channels are scaled to 255 and the fraction is dropped: 0.5 becomes 127.5 and then 0x7F,
    // while 0.2 becomes 51, or 0x33.
    EXPECT_EQ(Colour::NormalisedFloat4ColourToUInt(1.0f, 0.5f, 0.0f, 1.0f), 0xFF7F00FFu);
    EXPECT_EQ(Colour::NormalisedFloat4ColourToUInt(0.0f, 0.0f, 1.0f, 0.2f), 0x0000FF33u);
    // Channels outside 0..1 stop at the ends instead of wrapping round.
    EXPECT_EQ(Colour::NormalisedFloat4ColourToUInt(1.2f, -0.5f, 0.5f, -0.01f), 0xFF007F00u);
    // A channel that is not a number has to come out as 0.
    EXPECT_EQ(Colour::NormalisedFloat4ColourToUInt(0.0f, 2.0f, std::nanf(""), 1.2f), 0x00FF00FFu);
}

// A tile is a quarter of the texture each way, and tiles count down the columns: 6 / 4 = column 1,
// 6 % 4 = row 2. So u runs from 0.25 to 0.5 and v from 0.5 to 0.75.
TEST(TrilFXParticleTest, ActivationWritesTheAtlasTileOfBothBufferCopies)
{
    TestFx t;
    TrilFXParticle& p = *t.fx.m_Particles[0];
    p.Activate(1.0f, VFX_TEXTURE_STAR, VFX_BLEND_ADDITIVE, VFX_PARTICLE_TYPE_2D); // tile 6: column 1, row 2
    // The two lock functions reach the two copies of the same buffer. Both need the texture
    // coordinates, since the particle may be drawn from either.
    for (vantoGlVertex* (*lock)(int) : {vantoGlLockBuffer, vantoGlLockOtherBuffer})
    {
        const vantoGlVertex* v = lock(p.m_VBuffer);
        ASSERT_NE(v, nullptr);
        const float expected[4][2] = {{0.25f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {0.5f, 0.75f}};
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_FLOAT_EQ(v[i].tu, expected[i][0]);
            EXPECT_FLOAT_EQ(v[i].tv, expected[i][1]);
        }
        // Each lock is released before the other copy is locked on the next round.
        vantoGlUnlockBuffer(p.m_VBuffer);
    }
}

TEST(TrilFXParticleTest, AnUnbornParticleWaitsThenMovesAndBuildsARotatedSquare)
{
    TestFx t;
    TrilFXParticle& p = *t.fx.m_Particles[0];
    Prepare(p, VFX_PARTICLE_TYPE_2D, 1.0f);
    // With a lifetime of 1 second, normal time equals seconds, so birth is half a second away.
    p.m_NormalTime = -0.5f;
    p.m_Pos = vector3(100.0f, 200.0f, 0.0f);
    p.m_Vel = vector3(60.0f, 0.0f, 0.0f);
    p.m_Rot = 0.0f;
    p.m_RotV = vector3(0.0f, 0.0f, 0.0f);
    p.Update(0.25f);
    EXPECT_FLOAT_EQ(p.m_Pos.GetX(), 100.0f); // still unborn
    // Normal time goes from -0.25 to 0.25. The particle moves for the whole step, not just the
    // part after birth: 60 x 0.5 = 30, from 100 to 130.
    p.Update(0.5f);
    EXPECT_FLOAT_EQ(p.m_NormalTime, 0.25f);
    EXPECT_FLOAT_EQ(p.m_Pos.GetX(), 130.0f);
    const vantoGlVertex* v = vantoGlLockBuffer(p.m_VBuffer);
    // The corners lie 10 units from the centre along the axes, so at rotation 0 the square stands
    // on a corner.
    const float corners[4][2] = {{140, 200}, {130, 210}, {130, 190}, {120, 200}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(v[i].x, corners[i][0], 1e-3) << i;
        EXPECT_NEAR(v[i].y, corners[i][1], 1e-3) << i;
    }
    vantoGlUnlockBuffer(p.m_VBuffer);
}

// The factor per update is 1 / (1 + 60 dt (1 / d - 1)), applied only when the limit is not
// negative and the squared speed is above it. A speed of 100 squares to 10000, which is why the
// limits 9999 and 10001 lie on either side.
TEST(TrilFXParticleTest, DampingActsAboveTheSpeedLimitAndIsFrameRateIndependent)
{
    TestFx t;
    TrilFXParticle& p = *t.fx.m_Particles[0];
    struct Case
    {
        float damping, limit, speed, dt, expectedSpeed;
    } cases[] = {
        {0.5f, 0.0f, 100.0f, 1.0f / 60.0f, 50.0f},         // at 60 updates a second the factor is d
        {0.5f, 0.0f, 100.0f, 1.0f / 30.0f, 100.0f / 3.0f}, // 1 / (1 + 2 (2 - 1))
        {0.5f, -1.0f, 100.0f, 1.0f / 60.0f, 100.0f},       // negative limit: never
        {0.5f, 10001.0f, 100.0f, 1.0f / 60.0f, 100.0f},    // below the squared limit
        {0.5f, 9999.0f, 100.0f, 1.0f / 60.0f, 50.0f},      // above it
    };
    for (const Case& c : cases)
    {
        // One particle serves all rows, so its state is set up again each time. The lifetime of
        // 100 keeps it far from death.
        Prepare(p, VFX_PARTICLE_TYPE_2D, 100.0f);
        p.m_VelDamp = vector3(c.damping, c.damping, c.damping);
        p.m_MaxSquaredVel = vector3(c.limit, c.limit, c.limit);
        p.m_Vel = vector3(c.speed, 0.0f, 0.0f);
        p.m_Acc = vector3();
        p.Update(c.dt);
        EXPECT_NEAR(p.m_Vel.GetX(), c.expectedSpeed, 1e-3) << c.limit << " " << c.dt;
    }
}

// A trail is a quad from a head to a tail, where the tail sits at the position held m_LagAmount
// updates ago. Both ends are pushed outwards by the scale of 10.
TEST(TrilFXParticleTest, AStillTrailPointsAlongYAndAMovingOneStretchesBackItsLag)
{
    TestFx t;
    TrilFXParticle& p = *t.fx.m_Particles[0];
    Prepare(p, VFX_PARTICLE_TYPE_Z_TRAIL, 10.0f);
    p.m_Pos = vector3(50.0f, 50.0f, 0.0f);
    // Makes the stored past positions equal to the present one; without it the tail would point to
    // wherever the particle was before.
    p.CollapsePositions();
    p.Update(0.01f);
    const vantoGlVertex* v = vantoGlLockBuffer(p.m_VBuffer);
    // head (50, 60), tail (50, 40), side (10, 0)
    EXPECT_FLOAT_EQ(v[0].x, 60.0f);
    EXPECT_FLOAT_EQ(v[0].y, 60.0f);
    EXPECT_FLOAT_EQ(v[3].x, 40.0f);
    EXPECT_FLOAT_EQ(v[3].y, 40.0f);
    vantoGlUnlockBuffer(p.m_VBuffer);

    p.m_Vel = vector3(100.0f, 0.0f, 0.0f);
    for (int i = 0; i < 3; ++i)
        p.Update(0.1f); // 10 units an update: the tail 3 updates back is 30 behind
    v = vantoGlLockBuffer(p.m_VBuffer);
    EXPECT_NEAR(v[0].x, 90.0f, 1e-3); // head: 80 + 10
    EXPECT_NEAR(v[1].x, 40.0f, 1e-3); // tail: 50 - 10
    vantoGlUnlockBuffer(p.m_VBuffer);
}

TEST(TrilFXParticleTest, ASteeredTrailArrivesAndRaisesItsPlayersSpark)
{
    // Approach heights 702 and 480 must credit player 0, and 262 player 1.
    struct Case
    {
        float approachY;
        int player;
    } cases[] = {{702.0f, 0}, {480.0f, 0}, {262.0f, 1}};
    for (const Case& c : cases)
    {
        // A fresh manager for each row, so that no spark flag is left raised by the one before.
        TestFx t;
        TrilFXParticle& p = *t.fx.m_Particles[0];
        Prepare(p, VFX_PARTICLE_TYPE_Z_TRAIL, 10.0f);
        p.m_ApproachPoint = vector3(375.0f, c.approachY, 0.0f);
        // Distances are kept squared: steering starts within 150 units and arrival counts within
        // 50. The start at 100 away is between the two, and the later 40 is inside both.
        p.m_ApproachDistanceSq = 22500.0f;
        p.m_ApproachMinDistanceSq = 2500.0f;
        p.m_ApproachStrength = 2.0f;
        p.m_Pos = vector3(375.0f, c.approachY + 100.0f, 0.0f); // inside the steering radius
        p.CollapsePositions();
        p.Update(1.0f / 60.0f);
        EXPECT_LT(p.m_Vel.GetY(), 0.0f) << "pulled towards the point";
        EXPECT_LT(p.m_NormalTime, 1.0f);
        p.m_Pos = vector3(375.0f, c.approachY + 40.0f, 0.0f);
        p.Update(1.0f / 60.0f);
        // Arrival ends the particle by putting its normal time at exactly 1, long before its 10
        // seconds are over.
        EXPECT_EQ(p.m_NormalTime, 1.0f);
        EXPECT_TRUE(t.fx.gainedSpark[c.player]) << c.approachY;
        EXPECT_FALSE(t.fx.gainedSpark[1 - c.player]) << c.approachY;
    }
}
// A spark timed by the score keeper: near the plate early it flies on, while the song's clock stands it holds its
// age, it lands on the update its flight runs out, and once the keeper lets go of a flight still running it just ends.
TEST(TrilFXParticleTest, ATimedSparkLandsWhenItsFlightRunsOutAndNotBefore)
{
    for (const bool keeperGone : {false, true})
    {
        SCOPED_TRACE(keeperGone ? "the keeper gone on the way" : "the flight run out");
        TestFx t;
        TrilFXParticle& p = *t.fx.m_Particles[0];
        Prepare(p, VFX_PARTICLE_TYPE_Z_TRAIL, 10.0f);
        p.m_ApproachPoint = vector3(375.0f, 702.0f, 0.0f);
        p.m_ApproachDistanceSq = 22500.0f;
        p.m_ApproachMinDistanceSq = 2500.0f;
        p.m_ApproachStrength = 2.0f;
        p.m_Pos = vector3(375.0f, 742.0f, 0.0f); // already within arrival distance
        p.CollapsePositions();
        // The value is the share of the flight still to come, 1 at the start and 0 on landing. The
        // test plays the keeper by writing to it or letting go of it.
        auto flight = std::make_shared<float>(1.0f);
        p.LandWith(flight);
        *flight = 0.5f;
        p.Update(1.0f / 60.0f);
        EXPECT_FALSE(t.fx.gainedSpark[0]) << "not landed before its time";
        // Age follows the flight, 1 - 0.5 = 0.5. Counted from the time step it would be only 1/60
        // of a second out of 10.
        EXPECT_NEAR(p.m_NormalTime, 0.5f, 1e-4f);
        p.Update(1.0f / 60.0f); // the song's clock stands
        EXPECT_NEAR(p.m_NormalTime, 0.5f, 1e-4f);
        if (keeperGone)
            flight.reset();
        else
            *flight = 0.0f;
        p.Update(1.0f / 60.0f);
        EXPECT_EQ(p.m_NormalTime, 1.0f);
        // Both endings finish the particle, but only a flight that ran out raises the spark.
        EXPECT_EQ(t.fx.gainedSpark[0], !keeperGone);
        if (!keeperGone)
        {
            // It was 40 units away, so landing must place it on the point itself rather than leave
            // it where it was.
            EXPECT_FLOAT_EQ(p.m_Pos.GetY(), 702.0f) << "on the plate";
        }
    }
}
} // namespace
