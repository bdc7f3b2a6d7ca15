#include "main/awards/AcademyInfo.h"

#include "main/savegame/BigEndian.h"

namespace
{
// A stored grade outside the known ones (damaged data) falls back to the starting grade.
AcademyInfo::Grade GradeFromSave(unsigned int stored, AcademyInfo::Grade fallback)
{
    return stored <= AcademyInfo::kPerfect ? static_cast<AcademyInfo::Grade>(stored) : fallback;
}
}  // namespace

AcademyInfo::AcademyInfo() : SaveGameProperty(kAcademyInfo)
{
    ResetToDefault();
}

void AcademyInfo::ResetToDefault()
{
    for (unsigned int topic = 0; topic < kNumTopics; ++topic)
    {
        m_topicLocked[topic] = false;
        m_topicFinished[topic] = false;
        m_topicIntroPlayed[topic] = false;
        m_topicGrade[topic] = kFail;
        for (unsigned int lesson = 0; lesson < kNumLessons; ++lesson)
        {
            m_exerciseLocked[topic][lesson] = lesson != 0;
            m_exerciseGrade[topic][lesson] = kNotPlayed;
        }
    }
}

unsigned long AcademyInfo::Serialize(void* data, unsigned long room) const
{
    if (!HasRoom(data, room))
    {
        return 0;
    }
    unsigned char* p = static_cast<unsigned char*>(data);
    for (bool locked : m_topicLocked)
    {
        *p++ = locked ? 1 : 0;
    }
    for (const auto& topic : m_exerciseLocked)
    {
        for (bool locked : topic)
        {
            *p++ = locked ? 1 : 0;
        }
    }
    for (bool finished : m_topicFinished)
    {
        *p++ = finished ? 1 : 0;
    }
    for (bool played : m_topicIntroPlayed)
    {
        *p++ = played ? 1 : 0;
    }
    for (Grade grade : m_topicGrade)
    {
        WriteBigEndian32(p, grade);
        p += 4;
    }
    for (const auto& topic : m_exerciseGrade)
    {
        for (Grade grade : topic)
        {
            WriteBigEndian32(p, grade);
            p += 4;
        }
    }
    return GetDataSize();
}

unsigned long AcademyInfo::DeSerialize(void* data, unsigned long room)
{
    if (!HasRoom(data, room))
    {
        return 0;
    }
    const unsigned char* p = static_cast<const unsigned char*>(data);
    for (bool& locked : m_topicLocked)
    {
        locked = *p++ != 0;
    }
    for (auto& topic : m_exerciseLocked)
    {
        for (bool& locked : topic)
        {
            locked = *p++ != 0;
        }
    }
    for (bool& finished : m_topicFinished)
    {
        finished = *p++ != 0;
    }
    for (bool& played : m_topicIntroPlayed)
    {
        played = *p++ != 0;
    }
    for (Grade& grade : m_topicGrade)
    {
        grade = GradeFromSave(ReadBigEndian32(p), kFail);
        p += 4;
    }
    for (auto& topic : m_exerciseGrade)
    {
        for (Grade& grade : topic)
        {
            grade = GradeFromSave(ReadBigEndian32(p), kNotPlayed);
            p += 4;
        }
    }
    return GetDataSize();
}
