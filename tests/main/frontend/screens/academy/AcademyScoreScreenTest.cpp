// The academy's lesson result: grade, count-up and icons, the progress kept, where Continue leads, and scores that
// would once have hung or divided by nothing.
#include "AcademyFixture.h"

#include "main/utils/DigitSeparator.h"

#include <gtest/gtest.h>

using Frontend::AcademyScoreScreen;

namespace
{
class AcademyScoreScreenTest : public AcademyFixture
{
protected:
    void SetUp() override
    {
        AcademyFixture::SetUp();
        g_pDataStore->matches.GetCurrentMatch()->m_gameMode = GameInitData::kAcademy;
    }
    // The lesson just sung and its score.
    void Sang(int topic, int lesson, int score)
    {
        Academy().SetTopicIndex(topic - 1);
        Academy().SetExerciseIndex(lesson - 1);
        g_pDataStore->out.m_score[0].m_finalTotal = score;
        g_pDataStore->out.m_score[0].SetTotal(static_cast<float>(score));
    }
    std::string Score() { return TextOf(m_score, "PlayerScore"); }
};

TEST_F(AcademyScoreScreenTest, TheScoreCountsUpWhileTheGradesIconsAppearThenTheNextTargetShows)
{
    Sang(2, 1, 9000);
    Enter("AcademyScoreScreen");
    EXPECT_EQ(m_score->m_grade, academygrades::kGold);
    EXPECT_EQ(TextOf(m_score, "Player_Title"), Text(0x0F527303));
    EXPECT_EQ(TextOf(m_score, "Score_Target"), AddDigitalSeperator("10000"));
    EXPECT_EQ(m_score->m_tickUpSpeed, 75);
    // Nothing counts in the first second; then one step a frame, the icons at 40, 80 and 120 frames.
    EXPECT_EQ(Score(), "0");
    ASSERT_GT(RunUntil([&] { return m_score->m_currentScoreRating == 1; }), 0);
    EXPECT_NEAR(m_score->m_timer, (60.0f + 40.0f) / 60.0f, 0.1f);
    ASSERT_GT(RunUntil([&] { return m_score->m_currentScoreRating == 3; }), 0);
    EXPECT_EQ(Score(), AddDigitalSeperator("9000"));
    for (int frame = 0; frame < 30; ++frame)
        Tick();
    EXPECT_EQ(m_score->m_currentScoreRating, 3) << "no more icons than the grade has";
}

TEST_F(AcademyScoreScreenTest, TheCountUpEndsOnTheScoreWhateverItsSize)
{
    struct Case
    {
        int score;
        int speed; // forced, or 0 for the screen's own
        bool skip; // A pressed with the pointer away from Continue
    };
    const Case kCases[] = {
        {1001, 8, false}, // a step that would overshoot stops on the score
        {50, 0, false},   // below 120 points a step would round to nothing
        {50, 0, true},    // and the skip would count it up for ever within one frame
        {0, 0, false},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(::testing::Message() << c.score << (c.skip ? " skipped" : ""));
        Sang(2, 2, c.score);
        Enter("AcademyScoreScreen");
        if (c.speed > 0)
            m_score->m_tickUpSpeed = c.speed;
        if (c.skip)
        {
            m_score->m_menu.m_selected = nullptr;
            Press(host::kRemoteA);
            Tick();
        }
        else
        {
            ASSERT_GT(RunUntil([&] { return m_score->m_currentScore == c.score; }, 400), 0);
            for (int frame = 0; frame < 10; ++frame)
                Tick();
        }
        EXPECT_EQ(Score(), AddDigitalSeperator(std::to_string(c.score)));
        EXPECT_EQ(m_score->m_currentScore, c.score > 0 ? c.score : 0);
        m_fe->m_screens.GoToScreen("TitleScreen");
        ASSERT_GT(RunUntil([&] { return IsActive("TitleScreen"); }), 0);
    }
}

// A lesson sung in silence shows its 0 and the bronze badge to aim for, and leaves the academy as it was: no grade kept,
// the next lesson still shut, the topic not rated, and the list shows no badge for it.
TEST_F(AcademyScoreScreenTest, ALessonSungInSilenceEarnsNoGradeAndOpensNothing)
{
    InstallScripts(
        {{"scripts/AcademyScoreScreen.lua",
          ScoreScene() + "StartScript{ name = 'FadeInBronzeIcon' }\nSleep{ duration = 1 }\nEndScript{}\n"
                         "StartScript{ name = 'FadeInBronzeNextIcon' }\nSleep{ duration = 10 }\nEndScript{}\n"}});
    AcademyInfo& academy = Academy();
    const AcademyInfo::Grade topicRating = academy.GetTopicGrade(0);
    Sang(1, 1, 0);
    Enter("AcademyScoreScreen");
    EXPECT_EQ(m_score->m_grade, academygrades::kNoGrade);
    EXPECT_EQ(TextOf(m_score, "Player_Title"), Language::GetString(Language::GetStringId("ACADEMY_NoGrade")));
    EXPECT_EQ(TextOf(m_score, "Score_Target"), "");
    for (int frame = 0; frame < 200; ++frame)
        Tick();
    EXPECT_EQ(Score(), "0");
    EXPECT_EQ(m_score->m_currentScoreRating, 0) << "no badge";
    EXPECT_FALSE(m_score->m_worldHelper.IsRunningScript("FadeInBronzeIcon"));
    EXPECT_TRUE(m_score->m_worldHelper.IsRunningScript("FadeInBronzeNextIcon"));

    EXPECT_EQ(academy.GetExerciseGrade(0, 0), AcademyInfo::kNotPlayed);
    EXPECT_TRUE(academy.IsExerciseLocked(0, 1));
    EXPECT_FALSE(g_pDataStore->songStats.m_lessonPassed);
    EXPECT_EQ(academy.GetTopicGrade(0), topicRating);
    EXPECT_EQ(academy.GetExerciseBurst(), -1);

    Press(host::kRemoteA);
    ASSERT_GT(RunUntil([&] { return IsActive("AcademyLessonsMenu"); }), 0);
    EXPECT_TRUE(m_lessons->m_menu.IsButtonDisabled(1)) << "lesson 2 stays shut";
    EXPECT_FALSE(m_lessons->m_worldHelper.IsRunningScript("Lesson1FadeInBronze"));
}

// A result page without the grade's title still grades the lesson, so its icons have frames to appear on.
TEST_F(AcademyScoreScreenTest, APageWithoutTheTitleStillGrades)
{
    InstallScripts({{"scripts/AcademyScoreScreen.lua", ScoreScene(false)}});
    Sang(1, 4, 35000);
    Enter("AcademyScoreScreen");
    EXPECT_EQ(m_score->m_grade, academygrades::kGold);
    EXPECT_EQ(m_score->m_framesToIncreaseRating[2], 120);
    EXPECT_EQ(Academy().GetExerciseGrade(0, 3), AcademyInfo::kGood);
}

TEST_F(AcademyScoreScreenTest, TheBestGradeIsKeptTheNextLessonOpensAndTheTopicIsRated)
{
    AcademyInfo& academy = Academy();
    // A first result: stored, with its burst; the next lesson opens.
    Sang(3, 2, 6500);
    academy.UnlockExercise(2, 1);
    Enter("AcademyScoreScreen");
    EXPECT_EQ(academy.GetExerciseGrade(2, 1), AcademyInfo::kPass);
    EXPECT_EQ(academy.GetExerciseBurst(), 1);
    EXPECT_FALSE(academy.IsExerciseLocked(2, 2));
    EXPECT_TRUE(g_pDataStore->songStats.m_lessonPassed);
    EXPECT_EQ(academy.GetTopicGrade(2), AcademyInfo::kFail) << "lessons not yet played keep the topic at its lowest";

    // A worse result keeps it and records no burst.
    m_fe->m_screens.GoToScreen("TitleScreen");
    ASSERT_GT(RunUntil([&] { return IsActive("TitleScreen"); }), 0);
    Sang(3, 2, 100);
    Enter("AcademyScoreScreen");
    EXPECT_EQ(m_score->m_grade, academygrades::kBronze);
    EXPECT_EQ(academy.GetExerciseGrade(2, 1), AcademyInfo::kPass);
    EXPECT_EQ(academy.GetExerciseBurst(), -1);

    // The fifth lesson finishes the topic and opens nothing; with every lesson at gold the topic is rated gold.
    for (int lesson = 0; lesson < 4; ++lesson)
    {
        academy.UnlockExercise(2, lesson);
        academy.SetExerciseGrade(2, lesson, AcademyInfo::kPerfect);
    }
    academy.UnlockExercise(2, 4);
    m_fe->m_screens.GoToScreen("TitleScreen");
    ASSERT_GT(RunUntil([&] { return IsActive("TitleScreen"); }), 0);
    Sang(3, 5, 9000);
    Enter("AcademyScoreScreen");
    EXPECT_TRUE(academy.IsTopicFinished(2));
    EXPECT_FALSE(g_pDataStore->songStats.m_lessonPassed);
    EXPECT_EQ(academy.GetTopicGrade(2), AcademyInfo::kGood);
    EXPECT_EQ(academy.GetTopicBurst(), 2);
}

// The result that gives the academy its last missing grade leads to the closing video, once.
TEST_F(AcademyScoreScreenTest, ContinueLeadsToTheLessonsOrOnceToTheAcademysEnd)
{
    AcademyInfo& academy = Academy();
    for (int topic = 0; topic < 3; ++topic)
        for (int lesson = 0; lesson < 5; ++lesson)
            if (topic != 2 || lesson != 4)
                academy.SetExerciseGrade(topic, lesson, AcademyInfo::kPass);
    academy.UnlockExercise(2, 4);
    for (const char* expected : {"AcademyEnd", "AcademyLessonsMenu"})
    {
        SCOPED_TRACE(expected);
        Sang(3, 5, 7000);
        Enter("AcademyScoreScreen");
        Press(host::kRemoteA);
        ASSERT_GT(RunUntil([&] { return IsActive(expected); }), 0);
        EXPECT_FALSE(academy.GetJustFinishedLastLesson());
        m_fe->m_screens.GoToScreen("TitleScreen");
        ASSERT_GT(RunUntil([&] { return IsActive("TitleScreen"); }), 0);
    }
}
}
