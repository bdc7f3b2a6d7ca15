#pragma once

#include "main/frontend/screens/TrilloGenericMenuScreen.h"

class AcademyInfo;

namespace Frontend
{
// The five lessons of the academy's current topic: locked ones cannot be chosen, played ones show their best grade.
// A lesson is sung as a one-singer song on the game screen over the lesson's video, and leads on to the academy's
// result screen.
class AcademyLessonsScreen : public TrilloGenericMenuScreen
{
public:
    enum Item
    {
        kLesson1Item,
        kBackItem = 5,
        kNumItems
    };
    static constexpr int kNumLessons = 5;

    // Where the microphone check around a lesson start stands.
    enum MicState
    {
        kMicInactive = 0,
        kMicOk = 1,
        kMicRemoved = 2,
    };

    AcademyLessonsScreen();

    void UpdateInput() override;
    void UpdateActive(float elapsed) override;
    void OnEnter() override;
    void OnExit() override;
    void OnActive() override;
    void OnDeactive() override;

    void LaunchExercise();
    void StartMicCheck();
    void SignalMicStatus(bool ok) { m_micState = ok ? kMicOk : kMicRemoved; }
    void SetupLessonScoreIcons();
    // String ids of a lesson's button label and description; topic and lesson count from 1.
    static unsigned int GetExerciseButtonString(int topic, int lesson);
    static unsigned int GetExerciseDescriptionString(int topic, int lesson);

    MicState m_micState = kMicInactive;
    AcademyInfo* pAcademyInfo = nullptr;

private:
    bool IsLessonOpen(int lesson) const;
    void ShowDescription();
    void LogLessons() const;

    // A lesson has been started since the screen came on: the microphone check never starts a second one.
    bool m_launched = false;
};
}
