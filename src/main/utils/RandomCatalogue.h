#pragma once

#include <vector>

// A shuffled order of the item numbers 0..n-1, so a caller can walk items at random without
// repeats (the front end picks its background videos this way).
class RandomCatalogue
{
public:
    explicit RandomCatalogue(unsigned int numItems);

    // Draws a new random order.
    void Pick();
    // The item at a position; the position must be below the item count.
    unsigned long GetItem(unsigned int itemNum) const;

private:
    std::vector<unsigned long> m_items;
};
