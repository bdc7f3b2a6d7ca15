// How a lesson's score is graded, what the next grade needs, and the pace of the result screen's count-up.
#include "main/frontend/screens/academy/AcademyGrades.h"

#include <gtest/gtest.h>

namespace
{
using namespace academygrades;

TEST(AcademyGradesTest, BandsGradesAndTheNextTarget)
{
    struct Case
    {
        int topic, lesson;
        bool laterCode;
        float score;
        Grade grade;
        int target; // what the next grade needs; 0 for gold star
    };
    const Case kCases[] = {
        // Nothing sung, or less than a point, which shows as 0: no grade, and bronze asks for no number.
        {2, 3, false, 0.0f, kNoGrade, 0},
        {2, 3, false, 0.9f, kNoGrade, 0},
        {1, 4, true, -5.0f, kNoGrade, 0},
        // Most lessons: a score on a band's limit takes the higher grade.
        {2, 3, false, 1.0f, kBronze, 6000},
        {2, 3, false, 5999.9f, kBronze, 6000},
        {2, 3, false, 6000.0f, kSilver, 8000},
        {2, 3, false, 7999.0f, kSilver, 8000},
        {2, 3, false, 8000.0f, kGold, 10000},
        {2, 3, false, 10000.0f, kGoldStar, 0},
        {1, 1, true, 9999.0f, kGold, 10000},
        // The first topic's fourth lesson: the target shown is the band the player must reach, in every program.
        {1, 4, false, 15000.0f, kBronze, 20000},
        {1, 4, false, 35000.0f, kGold, 40000},
        {1, 4, false, 40000.0f, kGoldStar, 0},
        {1, 4, true, 15000.0f, kSilver, 20000},
        {1, 4, true, 27999.0f, kGold, 28000},
        {1, 4, true, 28000.0f, kGoldStar, 0},
        // Its fifth lesson.
        {1, 5, false, 39999.0f, kSilver, 40000},
        {1, 5, true, 89999.0f, kGold, 90000},
        {1, 5, false, 90000.0f, kGoldStar, 0},
        // The other topics' fourth and fifth lessons are graded as most.
        {3, 4, true, 15000.0f, kGoldStar, 0},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(::testing::Message()
                     << "lesson " << c.topic << "." << c.lesson << (c.laterCode ? " ntsc " : " ") << c.score);
        const Bands bands = BandsFor(c.topic, c.lesson, c.laterCode);
        const Grade grade = GradeOf(c.score, bands);
        EXPECT_EQ(grade, c.grade);
        EXPECT_EQ(NextTarget(grade, bands), c.target);
    }
}

TEST(AcademyGradesTest, TheCountUpAlwaysEndsAndTheIconsSpreadOverIt)
{
    EXPECT_EQ(CountUpSpeed(120000), 1000);
    EXPECT_EQ(CountUpSpeed(1001), 8);
    // Below 120 points a step would round to nothing and the count-up would never end.
    EXPECT_EQ(CountUpSpeed(50), 1);
    EXPECT_EQ(CountUpSpeed(0), 1);

    const int kGoldStarFrames[] = {30, 60, 90, 120};
    const int kGoldFrames[] = {40, 80, 120};
    for (int icon = 0; icon < 4; ++icon)
        EXPECT_EQ(IconFrame(kGoldStar, icon), kGoldStarFrames[icon]);
    for (int icon = 0; icon < 3; ++icon)
        EXPECT_EQ(IconFrame(kGold, icon), kGoldFrames[icon]);
    EXPECT_EQ(IconFrame(kBronze, 0), 120);
}
}
