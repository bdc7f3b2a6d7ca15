/*
 * Keeps fixed-length lists of integers and flags and copies them to and from the save buffer. Both
 * classes work alike: the list checks the room for all its elements once, then a shared template
 * hands each element its own stretch of the buffer. The length comes from the constructor and is
 * not written, so a list must be built with the length that the data was saved with.
 */
#include "main/savegame/SaveGameLists.h"

#include "base/vantoAssert.h"

namespace
{
// Lists lay their elements out back to back, each element with the room left after the ones
// before it; the caller has already checked the room for the whole list.
template <typename Element>
unsigned long SerializeElements(const Element* elements, unsigned int count, unsigned char* out, unsigned long room)
{
    unsigned long written = 0;
    for (unsigned int i = 0; i < count; ++i)
    {
        // The offset and the remaining room move together. Eight integers in 33 bytes leave the
        // last one 33 - 28 = 5, still more than the 4 it needs.
        written += elements[i].Serialize(out + written, room - written);
    }
    return written;
}

// Mirrors SerializeElements: same order and same step per element, or the values would land in the
// wrong slots.
template <typename Element>
unsigned long DeSerializeElements(Element* elements, unsigned int count, unsigned char* in, unsigned long room)
{
    unsigned long read = 0;
    for (unsigned int i = 0; i < count; ++i)
    {
        read += elements[i].DeSerialize(in + read, room - read);
    }
    return read;
}
} // namespace

// A list without values would serialise to 0 bytes, which the save walk asserts against as a step
// that did nothing.
IntList::IntList(unsigned int numValues)
    : SaveGameProperty(kIntList), m_numValues(numValues), m_pValueArray(new SaveGamePropertyInt[numValues])
{
    VANTO_ASSERT_MSG(numValues > 0, "numValues >0");
}

unsigned long IntList::Serialize(void* data, unsigned long room) const
{
    if (!HasRoom(data, room))
    {
        return 0;
    }
    return SerializeElements(m_pValueArray.get(), m_numValues, static_cast<unsigned char*>(data), room);
}

unsigned long IntList::DeSerialize(void* data, unsigned long room)
{
    if (!HasRoom(data, room))
    {
        return 0;
    }
    return DeSerializeElements(m_pValueArray.get(), m_numValues, static_cast<unsigned char*>(data), room);
}

void IntList::ResetToDefault()
{
    for (unsigned int i = 0; i < m_numValues; ++i)
    {
        m_pValueArray[i].m_value = 0;
    }
}

void IntList::GetValue(unsigned int index, int& out) const
{
    VANTO_ASSERT_MSG(index < m_numValues, "index >= 0 && index < m_numValues");
    // Tested again after the assertion, so the array is not read out of bounds if execution goes
    // on. A caller's -1 arrives as a huge unsigned number and fails the same test.
    out = index < m_numValues ? m_pValueArray[index].m_value : 0;
}

void IntList::SetValue(unsigned int index, const int& value)
{
    VANTO_ASSERT_MSG(index < m_numValues, "index >= 0 && index < m_numValues");
    if (index < m_numValues)
    {
        m_pValueArray[index].m_value = value;
    }
}

BoolList::BoolList(unsigned int numValues)
    : SaveGameProperty(kBoolList), m_numValues(numValues), m_pValueArray(new SaveGamePropertyBool[numValues])
{
    VANTO_ASSERT_MSG(numValues > 0, "numValues >0");
}

// Flags take one byte each, so a list of 24 needs a room of at least 25.
unsigned long BoolList::Serialize(void* data, unsigned long room) const
{
    if (!HasRoom(data, room))
    {
        return 0;
    }
    return SerializeElements(m_pValueArray.get(), m_numValues, static_cast<unsigned char*>(data), room);
}

unsigned long BoolList::DeSerialize(void* data, unsigned long room)
{
    if (!HasRoom(data, room))
    {
        return 0;
    }
    return DeSerializeElements(m_pValueArray.get(), m_numValues, static_cast<unsigned char*>(data), room);
}

void BoolList::ResetToDefault()
{
    for (unsigned int i = 0; i < m_numValues; ++i)
    {
        m_pValueArray[i].m_value = false;
    }
}

void BoolList::GetValue(unsigned int index, bool& out) const
{
    VANTO_ASSERT_MSG(index < m_numValues, "index >= 0 && index < (unsigned int)m_numValues");
    // The index test comes first and keeps the array from being touched when it fails.
    out = index < m_numValues && m_pValueArray[index].m_value;
}

void BoolList::SetValue(unsigned int index, const bool& value)
{
    VANTO_ASSERT_MSG(index < m_numValues, "index >= 0 && index < (unsigned int)m_numValues");
    if (index < m_numValues)
    {
        m_pValueArray[index].m_value = value;
    }
}
