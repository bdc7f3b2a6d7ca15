// The academy's lesson list: locks, grades and the lesson offered on entry, the description, how a lesson is handed
// to the game screen (once), the microphone check around it and a lesson that could not be read.
#include "AcademyFixture.h"

#include "main/game/logic/LogicManager.h"

#include <gtest/gtest.h>

using Frontend::AcademyLessonsScreen;

namespace
{
// A song logic that gives up before the song starts, as it does on a chart or video it cannot read.
class RefusedSong : public Logic
{
public:
    void Init() override {}
    void Update(float) override { m_isReadyToQuit = true; }
    void Cleanup() override {}
};

class AcademyLessonsScreenTest : public AcademyFixture
{
protected:
    // Topic 2 with its first three lessons open: the first two sung.
    void ThreeLessonsOpen()
    {
        AcademyInfo& academy = Academy();
        academy.SetTopicIndex(1);
        academy.UnlockExercise(1, 1);
        academy.UnlockExercise(1, 2);
        academy.SetExerciseGrade(1, 0, AcademyInfo::kGood);
        academy.SetExerciseGrade(1, 1, AcademyInfo::kFail);
    }
    int QueuedLogics()
    {
        int count = 0;
        while (m_game->m_logicManager->PopLogicFront())
            ++count;
        return count;
    }
};

TEST_F(AcademyLessonsScreenTest, LockedLessonsAreShutPlayedOnesShowTheirGradeAndTheLastOpenOneIsOffered)
{
    ThreeLessonsOpen();
    Enter("AcademyLessonsMenu");
    Tick();
    for (int lesson = 0; lesson < AcademyLessonsScreen::kNumLessons; ++lesson)
        EXPECT_EQ(m_lessons->m_menu.IsButtonDisabled(lesson), lesson > 2) << lesson;
    EXPECT_EQ(m_lessons->m_menu.GetSelectedItemNum(), 2);
    EXPECT_EQ(TextOf(m_lessons, "Text_Lesson_4"), Text(AcademyLessonsScreen::GetExerciseButtonString(2, 4)));
    EXPECT_EQ(TextOf(m_lessons, "Text_Description_Box"), Text(0x1DD5F76D)) << "the offered lesson's";
    EXPECT_TRUE(m_lessons->m_worldHelper.IsRunningScript("Lesson1FadeInGold"));
    EXPECT_TRUE(m_lessons->m_worldHelper.IsRunningScript("Lesson2FadeInBronze"));
    EXPECT_FALSE(m_lessons->m_worldHelper.IsRunningScript("Lesson3FadeInBronze")) << "not played yet";

    // The description follows the highlight; Back has none.
    m_lessons->m_menu.SetSelectedItemNum(0);
    Tick();
    EXPECT_EQ(TextOf(m_lessons, "Text_Description_Box"), Text(0x7D894226));
    m_lessons->m_menu.SetSelectedItemNum(AcademyLessonsScreen::kBackItem);
    Tick();
    EXPECT_EQ(TextOf(m_lessons, "Text_Description_Box"), "");
    Press(host::kRemoteA);
    ASSERT_GT(RunUntil([&] { return IsActive("AcademyMenu"); }), 0);

    // Without the academy's progress every lesson stays shut, and Back is offered.
    SaveGameManager* const saves = SaveGameManager::m_pInstance;
    SaveGameManager::m_pInstance = nullptr;
    Enter("AcademyLessonsMenu");
    for (int lesson = 0; lesson < AcademyLessonsScreen::kNumLessons; ++lesson)
        EXPECT_TRUE(m_lessons->m_menu.IsButtonDisabled(lesson)) << lesson;
    EXPECT_EQ(m_lessons->m_menu.GetSelectedItemNum(), AcademyLessonsScreen::kBackItem);
    SaveGameManager::m_pInstance = saves;
}

TEST_F(AcademyLessonsScreenTest, StringTablesFallBackToTheFirstTopicAndLesson)
{
    EXPECT_EQ(AcademyLessonsScreen::GetExerciseButtonString(3, 5), 0xDDFE49E1u);
    EXPECT_EQ(AcademyLessonsScreen::GetExerciseDescriptionString(2, 2), 0xC0432EE8u);
    EXPECT_EQ(AcademyLessonsScreen::GetExerciseButtonString(7, 3), AcademyLessonsScreen::GetExerciseButtonString(1, 3));
    EXPECT_EQ(AcademyLessonsScreen::GetExerciseDescriptionString(2, 0),
              AcademyLessonsScreen::GetExerciseDescriptionString(2, 1));
}

TEST_F(AcademyLessonsScreenTest, ALessonIsSungOnTheGameScreenAsAOneSingerAcademySong)
{
    ThreeLessonsOpen();
    Enter("AcademyLessonsMenu");
    EXPECT_TRUE(AcademyMusic::IsPlaying());
    Press(host::kRemoteA);
    EXPECT_EQ(Academy().GetCurrentExerciseNumber(), 3);
    EXPECT_EQ(g_pDataStore->video.m_videoFilename, "songs/Academy/Topic2/T2L3");
    const GameInitData& match = *g_pDataStore->matches.GetCurrentMatch();
    EXPECT_EQ(match.m_numPlayers, 1u);
    EXPECT_EQ(match.m_songFilename[0], "songs/TrilloBetter/Topic2Lesson3/Topic2Lesson3.xml");
    EXPECT_EQ(match.m_difficultyLevel[0], GameInitData::kEasy);
    EXPECT_EQ(match.m_catchupLevel[0], GameInitData::kCatchupOff);
    EXPECT_EQ(match.m_gameMode, GameInitData::kAcademy);
    EXPECT_EQ(m_game->m_nextScreen, "AcademyScoreScreen");
    EXPECT_EQ(m_game->m_pauseQuitScreen, "AcademyLessonsMenu");
    EXPECT_NE(m_game->GetRenderer(), nullptr);
    EXPECT_FALSE(AcademyMusic::IsPlaying());
    EXPECT_FALSE(g_pDataStore->maingame.m_renderBonusDock) << "the lesson's own switches";
    EXPECT_TRUE(m_lessons->IsTransitioningOff());
    EXPECT_EQ(Frontend::FEData().m_NextScreen, "Trillo2Game");
    EXPECT_EQ(QueuedLogics(), 1);
}

// The microphone check starts a lesson once: seen again on the same visit it never queues a second one.
TEST_F(AcademyLessonsScreenTest, TheMicrophoneCheckStartsALessonOnlyOnce)
{
    Enter("AcademyLessonsMenu");
    m_lessons->SignalMicStatus(true);
    Tick();
    EXPECT_TRUE(m_lessons->IsTransitioningOff());
    m_lessons->SetScreenState(Frontend::Screen::Screen_Active); // still on, as under a prompt that kept it
    m_lessons->SignalMicStatus(true);
    Tick();
    Tick();
    EXPECT_EQ(QueuedLogics(), 1);
}

TEST_F(AcademyLessonsScreenTest, AMissingMicrophoneLeavesForTheTitle)
{
    Enter("AcademyLessonsMenu");
    m_lessons->SignalMicStatus(false);
    ASSERT_GT(RunUntil([&] { return IsActive("TitleScreen"); }), 0);
    EXPECT_EQ(QueuedLogics(), 0);
}

// The pointer may rest on a shut lesson; choosing it starts nothing.
TEST_F(AcademyLessonsScreenTest, AShutLessonUnderThePointerIsNotStarted)
{
    Enter("AcademyLessonsMenu");
    m_lessons->m_menu.m_selected = m_lessons->m_menu.GetMenuItem(3);
    Press(host::kRemoteA);
    Tick();
    EXPECT_TRUE(IsActive("AcademyLessonsMenu"));
    EXPECT_EQ(QueuedLogics(), 0);
    EXPECT_EQ(Academy().GetCurrentExerciseIndex(), 0);
}

// A lesson whose chart or video cannot be read comes back to the list, which says so.
TEST_F(AcademyLessonsScreenTest, ALessonThatCannotBeReadComesBackWithAMessage)
{
    Frontend::MessageBox box;
    m_fe->m_pMessageBox = &box;
    Enter("AcademyLessonsMenu");
    Press(host::kRemoteA);
    m_game->m_logicManager->Clear();
    m_game->m_logicManager->QueueLogic(new RefusedSong());
    ASSERT_GT(RunUntil([&] { return IsActive("AcademyLessonsMenu"); }), 0);
    EXPECT_TRUE(box.IsActive());
    EXPECT_EQ(std::string(box.m_MsgText), Language::GetString(Language::GetStringId("ACADEMY_Lesson_Missing")));
    m_fe->m_pMessageBox = nullptr;
}
}
