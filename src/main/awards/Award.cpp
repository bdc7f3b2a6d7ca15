/*
 * Keeps one award's progress in a single saved value whose class SetDataType picks; the other
 * methods find that class again through the typed getters. m_startValue is both a counter's target
 * and a list's length, so completion, progress text and reset depend on it. Size, saving and
 * loading are passed straight to the value.
 */
#include "main/awards/Award.h"

#include <cstdio>
#include <utility>

#include "base/Edition.h"

Award::Award(int id, int category, std::string name, std::string description)
    : SaveGameProperty(kBase), m_awardID(id), m_awardCatID(category), m_awardCollectType(0),
      m_nameStringEnum(std::move(name)), m_descStringEnum(std::move(description)), m_startValue(0)
{
}

void Award::SetDataType(AWARD_DATATYPE type, int count)
{
    // A negative count is treated as no entries, and a list without entries stays null instead of
    // being allocated.
    const unsigned int entries = count > 0 ? static_cast<unsigned int>(count) : 0;
    switch (type)
    {
    case AWARD_BLIST:
        m_awardInformation.reset(entries > 0 ? new BoolList(entries) : nullptr);
        break;
    case AWARD_INT:
        m_awardInformation.reset(new SaveGamePropertyInt(count));
        break;
    case AWARD_INTLIST:
        // A catalogue without songs leaves nothing to strike and nothing to save.
        m_awardInformation.reset(entries > 0 ? new IntList(entries) : nullptr);
        break;
    // Flags and unknown types return early, so m_startValue keeps the constructor's 0 and the
    // entry loops never run for them.
    default:
        m_awardCollectType = 0;
        m_awardInformation.reset(new SaveGamePropertyBool(false));
        return;
    }
    m_awardCollectType = 1;
    m_startValue = count;
}

namespace
{
// The progress value as its class when it is one of that type; null otherwise.
template <typename Value>
Value* ValueAs(const std::unique_ptr<SaveGameProperty>& value, SaveGamePropertyType type)
{
    // The type is compared before the cast, so asking for the wrong class gives null and not a
    // misread object.
    return value && value->GetType() == type ? static_cast<Value*>(value.get()) : nullptr;
}
} // namespace

SaveGamePropertyBool* Award::GetBool() const { return ValueAs<SaveGamePropertyBool>(m_awardInformation, kBoolean); }
SaveGamePropertyInt* Award::GetInt() const { return ValueAs<SaveGamePropertyInt>(m_awardInformation, kInteger); }
BoolList* Award::GetBoolList() const { return ValueAs<BoolList>(m_awardInformation, kBoolList); }
IntList* Award::GetIntList() const { return ValueAs<IntList>(m_awardInformation, kIntList); }

int Award::CountDoneEntries() const
{
    int done = 0;
    for (int i = 0; i < m_startValue; ++i)
    {
        const unsigned int index = static_cast<unsigned int>(i);
        if (BoolList* flags = GetBoolList())
        {
            bool value = false;
            flags->GetValue(index, value);
            done += value ? 1 : 0;
        }
        else if (IntList* counts = GetIntList())
        {
            int value = 0;
            counts->GetValue(index, value);
            // A zero is a finished item here, so the list 4, 0, 7 counts as one done.
            done += value == 0 ? 1 : 0;
        }
    }
    return done;
}

void Award::Unlock()
{
    if (SaveGamePropertyBool* value = GetBool())
    {
        value->m_value = true;
    }
    else if (SaveGamePropertyInt* count = GetInt())
    {
        count->m_value = 0;
    }
    // A counter also has a start value, but both list getters return null for it, so these passes
    // change nothing.
    for (int i = 0; i < m_startValue; ++i)
    {
        if (BoolList* flags = GetBoolList())
        {
            flags->SetValue(static_cast<unsigned int>(i), true);
        }
        else if (IntList* counts = GetIntList())
        {
            counts->SetValue(static_cast<unsigned int>(i), 0);
        }
    }
}

bool Award::IsComplete() const
{
    if (const SaveGamePropertyBool* value = GetBool())
    {
        return value->m_value;
    }
    if (const SaveGamePropertyInt* count = GetInt())
    {
        return count->m_value == 0;
    }
    // A list with no entries compares 0 with 0 and is complete. The collect type check keeps an
    // award that has no value yet from passing the same way.
    return m_awardCollectType == 1 && CountDoneEntries() == m_startValue;
}

std::string Award::GetProgress() const
{
    if (m_awardCollectType == 0)
    {
        return std::string();
    }
    const SaveGamePropertyInt* count = GetInt();
    // A counter stores what is left, so a start of 10 with 3 remaining reads "7/10".
    const int done = count ? m_startValue - count->m_value : CountDoneEntries();
    char text[32];
    std::snprintf(text, sizeof(text), "%d/%d", done, m_startValue);
    return text;
}

unsigned long Award::GetDataSize() const { return m_awardInformation ? m_awardInformation->GetDataSize() : 0; }

unsigned long Award::Serialize(void* data, unsigned long room) const
{
    return m_awardInformation ? m_awardInformation->Serialize(data, room) : 0;
}

unsigned long Award::DeSerialize(void* data, unsigned long room)
{
    return m_awardInformation ? m_awardInformation->DeSerialize(data, room) : 0;
}

void Award::ResetToDefault()
{
    // Progress is kept across a profile reset except in the later code state of the release.
    if (!CurrentEdition().laterCodeState || !m_awardInformation)
    {
        return;
    }
    m_awardInformation->ResetToDefault();
    if (SaveGamePropertyInt* count = GetInt())
    {
        // The counter must go back to its full target, because 0 would read as complete.
        count->m_value = m_startValue;
    }
}
