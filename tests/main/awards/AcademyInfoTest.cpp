/*
 * Checks AcademyInfo, the saved record of three topics with five lessons each: what a new profile
 * has open, when the academy counts as just finished, and which values survive Serialize and
 * DeSerialize. Both calls answer the number of bytes handled, or 0 when they refuse the buffer.
 */
#include <gtest/gtest.h>

#include <vector>

#include "main/awards/AcademyInfo.h"
#include "support/host/TestEdition.h"

namespace
{

TEST(AcademyInfoTest, NewProfileOpensEveryTopicAndTheirFirstLessons)
{
    AcademyInfo academy;
    EXPECT_EQ(academy.GetType(), kAcademyInfo);
    for (int topic = 0; topic < 3; ++topic)
    {
        EXPECT_FALSE(academy.IsTopicLocked(topic));
        EXPECT_EQ(academy.GetTopicGrade(topic), AcademyInfo::kFail);
        for (int lesson = 0; lesson < 5; ++lesson)
        {
            EXPECT_EQ(academy.IsExerciseLocked(topic, lesson), lesson != 0);
            EXPECT_EQ(academy.GetExerciseGrade(topic, lesson), AcademyInfo::kNotPlayed);
        }
    }
    EXPECT_EQ(academy.GetTopicBurst(), -1);
    EXPECT_EQ(academy.GetExerciseBurst(), -1);
}

TEST(AcademyInfoTest, OnlyTheLastFirstGradeFinishesTheAcademy)
{
    AcademyInfo academy;
    // An i of 7 is topic 1, lesson 2. The flag is read before each grade, so it may rise only with
    // the fifteenth.
    for (int i = 0; i < 15; ++i)
    {
        EXPECT_FALSE(academy.GetJustFinishedLastLesson()) << i;
        academy.SetExerciseGrade(i / 5, i % 5, AcademyInfo::kPass);
    }
    EXPECT_TRUE(academy.GetJustFinishedLastLesson());
    academy.SetJustFinishedLastLesson(false);
    // Grading a lesson that already has a grade must not raise the flag again.
    academy.SetExerciseGrade(0, 0, AcademyInfo::kPerfect);
    EXPECT_FALSE(academy.GetJustFinishedLastLesson());
}

TEST(AcademyInfoTest, SavedProgressComesBackButNotTheLessonBeingPlayed)
{
    AcademyInfo academy;
    academy.SetTopicIndex(2);
    academy.SetExerciseIndex(3);
    academy.UnlockExercise(1, 3);
    academy.SetExerciseGrade(1, 3, AcademyInfo::kGood);
    academy.SetTopicGrade(2, AcademyInfo::kPerfect);
    academy.TopicFinished(2);

    // 96 bytes are written, yet the buffer must be larger than that; the extra 0xEE byte shows
    // that nothing runs past the end.
    std::vector<unsigned char> bytes(97, 0xEE);
    ASSERT_EQ(academy.Serialize(bytes.data(), bytes.size()), 96u);
    EXPECT_EQ(bytes[96], 0xEE);
    EXPECT_EQ(bytes[18 + 1], 0); // topic 1's lesson 3 is open
    EXPECT_EQ(bytes[3 + 5 + 1], 1);

    AcademyInfo loaded;
    ASSERT_EQ(loaded.DeSerialize(bytes.data(), bytes.size()), 96u);
    EXPECT_EQ(loaded.GetExerciseGrade(1, 3), AcademyInfo::kGood);
    EXPECT_FALSE(loaded.IsExerciseLocked(1, 3));
    EXPECT_TRUE(loaded.IsExerciseLocked(1, 4));
    EXPECT_EQ(loaded.GetTopicGrade(2), AcademyInfo::kPerfect);
    EXPECT_TRUE(loaded.IsTopicFinished(2));
    // These are a new object's values, not the 2 and 3 set above.
    EXPECT_EQ(loaded.GetCurrentTopicIndex(), 0); // the lesson being played is not saved
    EXPECT_EQ(loaded.GetCurrentExerciseNumber(), 1);

    // A buffer only just big enough is refused (release programs; the debug build stops there).
    ScopedEdition release(kEuropeEdition);
    std::vector<unsigned char> exact(96);
    EXPECT_EQ(academy.Serialize(exact.data(), exact.size()), 0u);
    EXPECT_EQ(loaded.DeSerialize(exact.data(), exact.size()), 0u);
}

} // namespace
