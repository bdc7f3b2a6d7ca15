/*
 * Holds progress through a grid of topics and lessons (locks, flags and grades) and converts it to
 * and from a fixed-size save block. The block has no tags or offsets, so Serialize and DeSerialize
 * must walk the same arrays in the same order, and GetDataSize must agree with both. Damaged
 * values are replaced or read as true while loading, so they do not stop it.
 */
#include "main/awards/AcademyInfo.h"

#include "base/vantoAssert.h"
#include "base/vantoPrintf.h"
#include "main/savegame/BigEndian.h"

namespace
{
// A stored grade outside the known ones (damaged data) falls back to the starting grade.
AcademyInfo::Grade GradeFromSave(unsigned int stored, AcademyInfo::Grade fallback)
{
    // Any value above kPerfect is rejected, so a grade added after it in the enum would be lost on
    // loading unless this bound moves too.
    if (stored <= AcademyInfo::kPerfect)
    {
        return static_cast<AcademyInfo::Grade>(stored);
    }
    vantoPrintf("Save data: academy grade %u, using %d\n", stored, static_cast<int>(fallback));
    return fallback;
}

// Any non-zero byte counts as true, so a damaged lock byte loads as locked.
bool FlagFromSave(unsigned char stored)
{
    if (stored > 1)
    {
        vantoPrintf("Save data: academy flag byte %u, using true\n", stored);
    }
    return stored != 0;
}
} // namespace

AcademyInfo::AcademyInfo() : SaveGameProperty(kAcademyInfo), m_topicIndex(0), m_exerciseIndex(0) { Init(); }

// Leaves m_topicIndex and m_exerciseIndex alone; the constructor sets those.
void AcademyInfo::Init()
{
    for (unsigned int topic = 0; topic < kNumTopics; ++topic)
    {
        m_topicLocks[topic] = kUnlocked;
        m_topicFinished[topic] = false;
        m_topicIntroPlayed[topic] = false;
        m_topicGrade[topic] = kFail;
        for (unsigned int lesson = 0; lesson < kNumLessons; ++lesson)
        {
            // Every topic starts open, but only its first lesson can be played until others are
            // unlocked.
            m_exerciseLocks[topic][lesson] = lesson == 0 ? kUnlocked : kLocked;
            m_exerciseGrade[topic][lesson] = kNotPlayed;
        }
    }
    m_justFinishedLastLesson = false;
    m_TopicBurst = -1;
    m_ExerciseBurst = -1;
}

void AcademyInfo::ReadyToUnlockTopic(int topic)
{
    // Only a locked topic moves on, so one already open is not set back.
    if (m_topicLocks[topic] == kLocked)
        m_topicLocks[topic] = kReadyToUnlock;
}

bool AcademyInfo::AnyLessonUnplayed() const
{
    for (const auto& topic : m_exerciseGrade)
        for (Grade grade : topic)
            if (grade == kNotPlayed)
                return true;
    return false;
}

void AcademyInfo::SetExerciseGrade(int topic, int exercise, Grade grade)
{
    const bool wasUnplayed = AnyLessonUnplayed();
    m_exerciseGrade[topic][exercise] = grade;
    // The flag is worked out only if a lesson was unplayed before this call. It turns true when
    // the last one gets its grade, and regrading a lesson afterwards leaves it unchanged.
    if (wasUnplayed)
        m_justFinishedLastLesson = !AnyLessonUnplayed();
}

// Returns the bytes written, or 0 with nothing written when HasRoom refuses. The last-lesson flag
// and the two burst values are not stored, and DeSerialize leaves them as they are.
unsigned long AcademyInfo::Serialize(void* data, unsigned long room) const
{
    if (!HasRoom(data, room))
    {
        return 0;
    }
    unsigned char* const start = static_cast<unsigned char*>(data);
    unsigned char* p = start;
    for (LockState lock : m_topicLocks)
    {
        *p++ = lock == kLocked ? 1 : 0;
    }
    for (const auto& topic : m_exerciseLocks)
    {
        for (LockState lock : topic)
        {
            *p++ = lock == kLocked ? 1 : 0;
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
        // Grades have a fixed byte order, so the block does not depend on the machine's own.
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
    // Each topic takes 7 bytes (a lock, two flags and a 4-byte grade) and each lesson 5 (a lock
    // and a grade).
    VANTO_ASSERT_MSG(static_cast<unsigned long>(p - start) == GetDataSize(),
                     "(pChars-(sUInt8*)pData) == (sInt32)GetDataSize()");
    return GetDataSize();
}

unsigned long AcademyInfo::DeSerialize(void* data, unsigned long room)
{
    if (!HasRoom(data, room))
    {
        return 0;
    }
    const unsigned char* const start = static_cast<const unsigned char*>(data);
    const unsigned char* p = start;
    // A topic saved while about to open comes back open.
    for (LockState& lock : m_topicLocks)
    {
        lock = FlagFromSave(*p++) ? kLocked : kUnlocked;
    }
    for (auto& topic : m_exerciseLocks)
    {
        for (LockState& lock : topic)
        {
            lock = FlagFromSave(*p++) ? kLocked : kUnlocked;
        }
    }
    for (bool& finished : m_topicFinished)
    {
        finished = FlagFromSave(*p++);
    }
    for (bool& played : m_topicIntroPlayed)
    {
        played = FlagFromSave(*p++);
    }
    for (Grade& grade : m_topicGrade)
    {
        // A damaged topic grade becomes kFail and a damaged lesson grade below becomes kNotPlayed,
        // the same values Init gives them.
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
    VANTO_ASSERT_MSG(static_cast<unsigned long>(p - start) == GetDataSize(),
                     "(size_t)(pChars-(sUInt8*)pData) == GetDataSize()");
    return GetDataSize();
}
