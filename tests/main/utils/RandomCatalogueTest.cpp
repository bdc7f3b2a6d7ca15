/*
 * Checks that a RandomCatalogue of n items holds the numbers 0 to n-1 once each, before and after
 * a Pick, and that picking changes their order.
 */
#include "main/utils/RandomCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
std::vector<unsigned long> Items(const RandomCatalogue& catalogue, unsigned int n)
{
    std::vector<unsigned long> items;
    for (unsigned int i = 0; i < n; ++i)
    {
        items.push_back(catalogue.GetItem(i));
    }
    return items;
}

TEST(RandomCatalogue, EveryPickIsAPermutation)
{
    for (unsigned int n : {0u, 1u, 5u, 100u, 40000u})
    {
        RandomCatalogue catalogue(n);
        for (int pick = 0; pick < 2; ++pick)
        {
            std::vector<unsigned long> items = Items(catalogue, n);
            std::sort(items.begin(), items.end());
            for (unsigned int i = 0; i < n; ++i)
            {
                // Once sorted, a repeated or out-of-range number would show up as a mismatch at
                // some index.
                ASSERT_EQ(items[i], i) << "n " << n;
            }
            catalogue.Pick();
        }
    }
}

TEST(RandomCatalogue, PicksDifferentOrders)
{
    RandomCatalogue catalogue(20);
    const std::vector<unsigned long> first = Items(catalogue, 20);
    bool changed = false;
    // One pick may by chance repeat the order, so up to five are tried.
    for (int pick = 0; pick < 5 && !changed; ++pick)
    {
        catalogue.Pick();
        changed = Items(catalogue, 20) != first;
    }
    EXPECT_TRUE(changed);
}
} // namespace
