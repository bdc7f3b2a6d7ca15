/*
 * Keeps the newest samples of the child's stream in one contiguous buffer. An update pulls from
 * the child, moves the kept samples towards the front and puts the new ones at the end; until
 * enough have arrived, the front holds the constructor's zeros.
 */
#include "main/audio/AccumulatingSource.h"

#include "base/vantoAssert.h"

#include <cstring>

namespace Audio
{

AccumulatingSource::AccumulatingSource(AudioSource& child, unsigned long capacity)
    : AudioFilterSource(child), m_capacity(capacity), m_buffer(new float[capacity]()), m_totalCopied(0)
{
}

AccumulatingSource::~AccumulatingSource() { delete[] m_buffer; }

void AccumulatingSource::Update(float dt)
{
    m_child.Update(dt);
    const unsigned long num = m_child.NumValues();
    ShuffleOldDown(num);
    CopyNewIn(num);
}

unsigned long AccumulatingSource::NumValues() const { return m_capacity; }

const float* AccumulatingSource::GetValues() const { return m_buffer; }

void AccumulatingSource::ShuffleOldDown(unsigned long num)
{
    VANTO_ASSERT_MSG(num <= m_capacity, "num <= m_capacity");
    // With a capacity of 8 and 3 new samples, entries 3 to 7 move to 0 to 4 and leave 5 to 7 free.
    // The ranges can overlap, hence memmove.
    std::memmove(m_buffer, m_buffer + num, (m_capacity - num) * sizeof(float));
}

void AccumulatingSource::CopyNewIn(unsigned long num)
{
    const unsigned long index = m_capacity - num;
    VANTO_ASSERT_MSG(index <= m_capacity, "index <= m_capacity");
    if (num > 0)
    {
        std::memcpy(m_buffer + index, m_child.GetValues(), num * sizeof(float));
    }
    m_totalCopied += num;
}

} // namespace Audio
