/*
 * Pins the easing curves, the axis-aligned box and the vector lengths to values worked out by
 * hand. The curves go through one table of cases, while the box and the vector are built and
 * queried in place, so no test needs another to run first.
 */
#include "libs/vantoMath/vantoMath.h"

#include <gtest/gtest.h>

using namespace vantoMath;

TEST(VantoMathTest, EasingCurvesHitTheirWayPoints)
{
    // The two-ended Boing rows scale one curve between start and end: from 1 to 0 at 0.6 it gives
    // 1 + 1.1 * (0 - 1) = -0.1. At 0.3 it is halfway to the peak of 110, so 55.
    struct Case
    {
        const char* name;
        float value;
        float expected;
    } cases[] = {
        {"Hermit 0", HermitInterp(0.0f), 0.0f},
        {"Hermit 0.5", HermitInterp(0.5f), 0.5f},
        {"Hermit 1", HermitInterp(1.0f), 1.0f},
        {"Sin 0.5", SinInterp(0.5f), 0.5f},
        {"Sin -0.5 is odd", SinInterp(-0.5f), -0.5f},
        {"Sin 1", SinInterp(1.0f), 1.0f},
        {"Boing 0", BoingInterp(0.0f, 100.0f, 0.0f), 0.0f},
        {"Boing overshoots at 0.6", BoingInterp(0.0f, 100.0f, 0.6f), 110.0f},
        {"Boing falls back at 0.8", BoingInterp(0.0f, 100.0f, 0.8f), 95.0f},
        {"Boing rises at 0.9", BoingInterp(0.0f, 100.0f, 0.9f), 102.5f},
        {"Boing settles at 0.95", BoingInterp(0.0f, 100.0f, 0.95f), 100.0f},
        {"Boing stays past 1", BoingInterp(0.0f, 100.0f, 1.2f), 100.0f},
        {"Boing downwards overshoots below 0", BoingInterp(1.0f, 0.0f, 0.6f), -0.1f},
        {"Boing of a fraction", BoingInterp(0.6f), 1.1f},
        {"Boing halfway through the first stretch", BoingInterp(0.0f, 100.0f, 0.3f), 55.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.value, c.expected, 1e-3f) << c.name;
}

TEST(VantoMathTest, BoxContainsItsEdgesAndFindsItsCentre)
{
    AABBox box(0.0f, 0.0f, 0.0f, 10.0f, 20.0f, 0.0f);
    EXPECT_TRUE(box.Contains(vector3(10.0f, 20.0f, 0.0f)));
    EXPECT_TRUE(box.Contains(vector3(0.0f, 5.0f, 0.0f)));
    EXPECT_FALSE(box.Contains(vector3(10.01f, 5.0f, 0.0f)));
    // The box is flat, with z running from 0 to 0, so x and y inside are not enough.
    EXPECT_FALSE(box.Contains(vector3(5.0f, 5.0f, 1.0f)));

    vector3 centre;
    box.GetCenter(centre);
    EXPECT_FLOAT_EQ(centre.GetX(), 5.0f);
    EXPECT_FLOAT_EQ(centre.GetY(), 10.0f);
    EXPECT_FLOAT_EQ(centre.GetZ(), 0.0f);
}

TEST(VantoMathTest, VectorLengths)
{
    vector3 v;
    EXPECT_FLOAT_EQ(v.Length(), 0.0f);
    v.SetXYZ(3.0f, 4.0f, 12.0f);
    // 9 + 16 + 144 = 169, whose root is 13.
    EXPECT_FLOAT_EQ(v.LengthSq(), 169.0f);
    EXPECT_FLOAT_EQ(v.Length(), 13.0f);
}
