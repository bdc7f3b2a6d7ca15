#pragma once

// How an academy lesson's score is graded and counted up on the result screen.
namespace academygrades
{
enum Grade
{
    kNoGrade = 0, // nothing was sung: no badge, and nothing opens
    kBronze = 1,
    kSilver = 2,
    kGold = 3,
    kGoldStar = 4,
};
static constexpr int kNumGrades = 4;
// The count-up runs over this many frames, and the grade icons appear spread over them.
static constexpr int kCountUpFrames = 120;

// The score each grade below gold star must reach for the next one: most lessons share one set, two lessons of the
// first topic (which carry more bonus points) have their own, and the NTSC release grades its fourth lesson lower.
struct Bands
{
    int next[kNumGrades - 1];
};
Bands BandsFor(int topicNumber, int lessonNumber, bool laterCodeState);
// The first band the score falls below gives its grade; a score on a band's limit takes the higher grade. A lesson
// whose score shows as 0 (less than a whole point) earns no grade at all.
Grade GradeOf(float score, const Bands& bands);
// The score needed for the grade after `grade`; 0 for gold star, which has none, and for no grade, which any
// score above 0 leaves.
int NextTarget(Grade grade, const Bands& bands);
// Points added per count-up step: the score spread over the count-up, at least one point so it always ends.
int CountUpSpeed(int score);
// The count-up frame on which the grade's icon number `icon` (from 0) appears.
int IconFrame(Grade grade, int icon);
}
