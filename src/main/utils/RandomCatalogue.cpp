/*
 * Shuffles by trial: each number in turn is put at a random position, drawn again while that
 * position is taken.
 */
#include "main/utils/RandomCatalogue.h"

#include "base/vantoAssert.h"
#include "main/utils/Random15.h"

namespace
{
const unsigned long kFree = ~0ul;

// Two 15-bit draws, so catalogues past 32768 items still reach every position.
unsigned long DrawPosition(unsigned long n)
{
    return ((static_cast<unsigned long>(Random15()) << 15) | Random15()) % n;
}
} // namespace

RandomCatalogue::RandomCatalogue(unsigned int numItems) : m_items(numItems) { Pick(); }

void RandomCatalogue::Pick()
{
    const unsigned long n = m_items.size();
    for (unsigned long& item : m_items)
    {
        item = kFree;
    }
    // With no items the loop never runs, so DrawPosition is not asked to divide by zero.
    for (unsigned long i = 0; i < n; ++i)
    {
        unsigned long position = DrawPosition(n);
        // Ends because only i of the n positions are filled so far; the last number needs about n
        // draws on average.
        while (m_items[position] != kFree)
        {
            position = DrawPosition(n);
        }
        m_items[position] = i;
    }
}

unsigned long RandomCatalogue::GetItem(unsigned int itemNum) const
{
    VANTO_ASSERT(itemNum < m_items.size());
    return itemNum < m_items.size() ? m_items[itemNum] : 0;
}
