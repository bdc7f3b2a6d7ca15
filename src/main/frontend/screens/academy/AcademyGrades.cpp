/*
 * Grades a lesson's score against three limits and works out how the result screen counts it up;
 * the functions keep no state.
 */
#include "main/frontend/screens/academy/AcademyGrades.h"

#include <algorithm>

namespace academygrades
{
Bands BandsFor(int topicNumber, int lessonNumber, bool laterCodeState)
{
    if (topicNumber == 1 && lessonNumber == 4)
        return laterCodeState ? Bands{{12000, 20000, 28000}} : Bands{{20000, 30000, 40000}};
    if (topicNumber == 1 && lessonNumber == 5)
        return Bands{{10000, 40000, 90000}};
    return Bands{{6000, 8000, 10000}};
}

Grade GradeOf(float score, const Bands& bands)
{
    if (score < 1.0f)
        return kNoGrade;
    for (int i = 0; i < kNumGrades - 1; ++i)
    {
        // With limits 6000, 8000 and 10000, a score of 8000 first falls below the third, so i is 2
        // and the grade gold.
        if (score < static_cast<float>(bands.next[i]))
            return static_cast<Grade>(kBronze + i);
    }
    return kGoldStar;
}

int NextTarget(Grade grade, const Bands& bands)
{
    return grade >= kBronze && grade < kGoldStar ? bands.next[grade - kBronze] : 0;
}

int CountUpSpeed(int score) { return std::max(1, score / kCountUpFrames); }

// Silver gives 120 / 2, so its icons come on frames 60 and 120.
int IconFrame(Grade grade, int icon) { return grade > kNoGrade ? kCountUpFrames / grade * (icon + 1) : 0; }
}
