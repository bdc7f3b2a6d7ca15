#pragma once

#include "main/savegame/SaveGameProperty.h"

// The academy's lasting progress as the save data keeps it: 96 bytes of locks, finished and
// intro flags and grades for 3 topics of 5 lessons.
class AcademyInfo : public SaveGameProperty
{
public:
    static const unsigned int kNumTopics = 3;
    static const unsigned int kNumLessons = 5;

    enum Grade
    {
        kNotPlayed = 0,
        kFail = 1,
        kPass = 2,
        kGood = 3,
        kPerfect = 4,
    };

    AcademyInfo();

    unsigned long GetDataSize() const override { return 96; }
    unsigned long Serialize(void* data, unsigned long room) const override;
    unsigned long DeSerialize(void* data, unsigned long room) override;
    void ResetToDefault() override;

private:
    bool m_topicLocked[kNumTopics];
    bool m_exerciseLocked[kNumTopics][kNumLessons];
    bool m_topicFinished[kNumTopics];
    bool m_topicIntroPlayed[kNumTopics];
    Grade m_topicGrade[kNumTopics];
    Grade m_exerciseGrade[kNumTopics][kNumLessons];
};
