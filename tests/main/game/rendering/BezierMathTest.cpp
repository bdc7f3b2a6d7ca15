/*
 * Checks cubic Bezier evaluation at parameters whose answers are known in closed form: both ends,
 * the midpoint, a degenerate curve lying on a line, and a curve that was never filled in.
 * MakeCurve builds a curve through Create and At samples it through GetPosition, so most
 * expectations are on returned points; the first test also reads the stored points to pin the
 * argument order.
 */
#include <gtest/gtest.h>

#include "main/game/rendering/BezierMath.h"

namespace
{

vantoMath::vector3 At(const BezierMath& curve, float t)
{
    vantoMath::vector3 out(0.0f, 0.0f, 0.0f);
    curve.GetPosition(&out, t);
    return out;
}

BezierMath MakeCurve(vantoMath::vector3 ep1, vantoMath::vector3 cp1, vantoMath::vector3 ep2, vantoMath::vector3 cp2)
{
    BezierMath curve;
    curve.Create(&ep1, &cp1, &ep2, &cp2);
    return curve;
}

} // namespace

TEST(BezierMathTest, EndsOfTheCurveAreItsEndPointsDespiteTheArgumentOrder)
{
    // Create takes the end point before the second control point.
    const BezierMath curve = MakeCurve({100, 400, 0}, {150, 300, 2}, {400, 420, 1}, {300, 250, 5});
    EXPECT_FLOAT_EQ(curve.m_vEndPoint2.GetX(), 400.0f);
    EXPECT_FLOAT_EQ(curve.m_vControlPoint2.GetX(), 300.0f);

    const vantoMath::vector3 start = At(curve, 0.0f);
    const vantoMath::vector3 end = At(curve, 1.0f);
    EXPECT_FLOAT_EQ(start.GetX(), 100.0f);
    EXPECT_FLOAT_EQ(start.GetY(), 400.0f);
    EXPECT_FLOAT_EQ(start.GetZ(), 0.0f);
    // The tolerance leaves room for rounding when the weighted terms are summed at t = 1.
    EXPECT_NEAR(end.GetX(), 400.0f, 1e-3f);
    EXPECT_NEAR(end.GetY(), 420.0f, 1e-3f);
    EXPECT_NEAR(end.GetZ(), 1.0f, 1e-4f);
}

TEST(BezierMathTest, MidpointMatchesTheBernsteinForm)
{
    const BezierMath curve = MakeCurve({0, 0, 0}, {0, 100, 0}, {300, 0, 0}, {300, 100, 0});
    // B(0.5) = (P0 + 3 P1 + 3 P2 + P3) / 8
    const vantoMath::vector3 mid = At(curve, 0.5f);
    // The third argument is P3 and the fourth is P2, which gives x = 1200 / 8 = 150 and y = 600 /
    // 8 = 75.
    EXPECT_NEAR(mid.GetX(), (0 + 0 + 3 * 300 + 300) / 8.0f, 1e-3f);
    EXPECT_NEAR(mid.GetY(), (3 * 100 + 3 * 100) / 8.0f, 1e-3f);
}

TEST(BezierMathTest, ControlPointsOnTheStartGiveAStraightButUnevenSegment)
{
    const BezierMath curve = MakeCurve({10, 20, 0}, {10, 20, 0}, {110, 70, 0}, {10, 20, 0});
    // Here t^3 is 1/64, so the point has moved only from (10, 20) to about (11.56, 20.78).
    const vantoMath::vector3 quarter = At(curve, 0.25f);
    const vantoMath::vector3 half = At(curve, 0.5f);
    // On the line y = 20 + (x - 10) / 2 ...
    EXPECT_NEAR(quarter.GetY(), 20.0f + (quarter.GetX() - 10.0f) * 0.5f, 1e-3f);
    EXPECT_NEAR(half.GetY(), 20.0f + (half.GetX() - 10.0f) * 0.5f, 1e-3f);
    // ... but only t^3 of the way along: 1/8 at t = 0.5.
    EXPECT_NEAR(half.GetX(), 10.0f + 100.0f / 8.0f, 1e-3f);
}

TEST(BezierMathTest, DefaultValueStaysAtTheOrigin)
{
    // Create is not called, so this pins the state a curve starts in. With all points at zero each
    // weighted term is zero, which is why exact comparison holds.
    const BezierMath curve;
    for (float t : {0.0f, 0.3f, 1.0f})
    {
        const vantoMath::vector3 p = At(curve, t);
        EXPECT_EQ(p.GetX(), 0.0f);
        EXPECT_EQ(p.GetY(), 0.0f);
        EXPECT_EQ(p.GetZ(), 0.0f);
    }
}
