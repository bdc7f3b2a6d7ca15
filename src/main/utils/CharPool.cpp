#include "main/utils/CharPool.h"

#include <array>

#include "base/vantoAssert.h"

namespace
{
struct CodeRange
{
    unsigned int first;
    unsigned int last; // inclusive
};

// Out of code-point order on purpose: space, letters and punctuation first for the name entry's
// pages, and a few accented capitals repeated where the keyboard pages expect them.
constexpr CodeRange kPoolRanges[] = {
    {0x0020, 0x0020}, {0x0041, 0x005A}, {0x0061, 0x007E}, {0x0021, 0x002F}, {0x003A, 0x0040}, {0x005B, 0x0060},
    {0x0030, 0x0039}, {0x00A0, 0x00CA}, {0x00CC, 0x00CC}, {0x00CB, 0x00DA}, {0x00DD, 0x00DD}, {0x00DB, 0x00F9},
    {0x00FF, 0x00FF}, {0x00FA, 0x024F}, {0x02B0, 0x02FF}, {0x0400, 0x04FF}, {0x1E00, 0x1EFF}, {0x2000, 0x206F},
    {0x20A0, 0x20CF}, {0x2100, 0x214F}, {0x2200, 0x22FF},
};

constexpr unsigned int g_charPoolSize = 1618;

constexpr std::array<unsigned int, g_charPoolSize> BuildCharPool()
{
    std::array<unsigned int, g_charPoolSize> pool{};
    unsigned int n = 0;
    for (const CodeRange& range : kPoolRanges)
    {
        for (unsigned int u = range.first; u <= range.last; ++u)
        {
            pool[n++] = u;
        }
    }
    return pool;
}

constexpr unsigned int CountRanges()
{
    unsigned int n = 0;
    for (const CodeRange& range : kPoolRanges)
    {
        n += range.last - range.first + 1;
    }
    return n;
}

static_assert(CountRanges() == g_charPoolSize, "name character table changed size");

constexpr std::array<unsigned int, g_charPoolSize> g_charPool = BuildCharPool();
} // namespace

unsigned int GlobalCharPoolSize() { return g_charPoolSize; }

unsigned int GetUTF8Value(unsigned short idx)
{
    VANTO_ASSERT_MSG(idx < g_charPoolSize, "idx < g_charPoolSize");
    if (idx >= g_charPoolSize)
    {
        return 0x20; // a stored index from damaged save data shows as a space
    }
    return g_charPool[idx];
}
