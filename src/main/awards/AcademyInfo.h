#pragma once

#include "main/savegame/SaveGameProperty.h"

// The singing academy's progress: three topics of five lessons, which are open, the best grade of
// each, which topics are finished, the lesson being played and what was just opened or improved.
// Its lasting part is 96 bytes of the profile.
class AcademyInfo : public SaveGameProperty
{
public:
    static const unsigned int kNumTopics = 3;
    static const unsigned int kNumLessons = 5;
    static const unsigned long kDataSize = 96;

    enum LockState
    {
        kUnlocked = 0,
        kLocked = 1,
        kReadyToUnlock = 2, // locked, and the screens are about to show it opening
    };

    enum Grade
    {
        kNotPlayed = 0,
        kFail = 1,
        kPass = 2,
        kGood = 3,
        kPerfect = 4,
    };

    AcademyInfo();

    unsigned long GetDataSize() const override { return kDataSize; }
    unsigned long Serialize(void* data, unsigned long room) const override;
    unsigned long DeSerialize(void* data, unsigned long room) override;
    void ResetToDefault() override { Init(); }

    void SetTopicIndex(int topic) { m_topicIndex = topic; }
    void SetExerciseIndex(int exercise) { m_exerciseIndex = exercise; }
    int GetCurrentTopicIndex() const { return m_topicIndex; }
    int GetCurrentExerciseIndex() const { return m_exerciseIndex; }
    int GetCurrentTopicNumber() const { return m_topicIndex + 1; }
    int GetCurrentExerciseNumber() const { return m_exerciseIndex + 1; }

    bool IsTopicLocked(int topic) const { return m_topicLocks[topic] == kLocked; }
    void ReadyToUnlockTopic(int topic);
    bool IsExerciseLocked(int topic, int exercise) const { return m_exerciseLocks[topic][exercise] == kLocked; }
    void UnlockExercise(int topic, int exercise) { m_exerciseLocks[topic][exercise] = kUnlocked; }

    Grade GetExerciseGrade(int topic, int exercise) const { return m_exerciseGrade[topic][exercise]; }
    void SetExerciseGrade(int topic, int exercise, Grade grade);
    Grade GetTopicGrade(int topic) const { return m_topicGrade[topic]; }
    void SetTopicGrade(int topic, Grade grade) { m_topicGrade[topic] = grade; }
    bool GetJustFinishedLastLesson() const { return m_justFinishedLastLesson; }
    void SetJustFinishedLastLesson(bool finished) { m_justFinishedLastLesson = finished; }

    void TopicFinished(int topic) { m_topicFinished[topic] = true; }
    bool IsTopicFinished(int topic) const { return m_topicFinished[topic]; }
    bool GetTopicIntroPlayed(int topic) const { return m_topicIntroPlayed[topic]; }

    int GetTopicBurst() const { return m_TopicBurst; }
    void SetTopicBurst(int topic) { m_TopicBurst = topic; }
    int GetExerciseBurst() const { return m_ExerciseBurst; }
    void SetExerciseBurst(int exercise) { m_ExerciseBurst = exercise; }

private:
    // Defaults of a new profile; the lesson being played is left as it is.
    void Init();
    bool AnyLessonUnplayed() const;

    int m_topicIndex;
    int m_exerciseIndex;
    LockState m_topicLocks[kNumTopics];
    LockState m_exerciseLocks[kNumTopics][kNumLessons];
    Grade m_topicGrade[kNumTopics];
    Grade m_exerciseGrade[kNumTopics][kNumLessons];
    bool m_topicFinished[kNumTopics];
    bool m_justFinishedLastLesson;
    bool m_topicIntroPlayed[kNumTopics];
    int m_TopicBurst;
    int m_ExerciseBurst;
};
