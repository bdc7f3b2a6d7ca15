/*
 * Checks two allocators: the program's new and delete, whose blocks come aligned, zero-filled and
 * counted, and the asset heap, which is given back through water marks. Restoring a mark releases
 * everything allocated after it, and the next allocation starts at the same address again. Most
 * asset tests therefore work in brackets of place, allocate, write and restore, then compare free
 * space, addresses or contents.
 */
#include "main/memory/AssetMemory.h"
#include "main/memory/Memory.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace
{
bool IsAligned32(const void* p) { return reinterpret_cast<uintptr_t>(p) % 32 == 0; }

bool IsZero(const uint8_t* p, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        if (p[i] != 0)
            return false;
    return true;
}

class AssetHeapTest : public ::testing::Test
{
protected:
    // Starts each test from a fresh heap, so the first mark placed is number 1 whatever ran
    // before.
    void SetUp() override { InitAssetMemory(); }
};
}

// Only a debug program counts; a test before this one that plays a release may have freed, counted, blocks it made
// uncounted, so the counters are compared by how they change.
TEST(MainHeapTest, BlocksAreAlignedZeroFilledAndCounted)
{
    int allocations = NumAllocations();
    int bytes = AllocatedMemory();
    // Sizes below, at and above the 32-byte alignment, and one just past 4096.
    for (size_t size : {1u, 3u, 32u, 100u, 4097u})
    {
        uint8_t* p = new uint8_t[size];
        EXPECT_TRUE(IsAligned32(p));
        EXPECT_TRUE(IsZero(p, size));
        EXPECT_EQ(NumAllocations(), allocations + 1);
        // A lower bound only, since the counter may grow by more than the size asked for.
        EXPECT_GE(AllocatedMemory(), bytes + static_cast<int>(size));
        p[size - 1] = 0xAB; // dirty it, so a reused block shows whether it is cleared again
        delete[] p;
        EXPECT_EQ(NumAllocations(), allocations);
        EXPECT_EQ(AllocatedMemory(), bytes);
    }
    // The peak must cover the largest block, 4097 bytes, on top of what was in use at the start.
    // It stays up after the block is deleted.
    EXPECT_GE(static_cast<int64_t>(MaxMemoryUse()), static_cast<int64_t>(bytes) + 4097);
}

TEST(MainHeapTest, DeletingNullChangesNoCounter)
{
    int allocations = NumAllocations();
    int bytes = AllocatedMemory();
    int* none = nullptr;
    delete none;
    delete[] none;
    EXPECT_EQ(NumAllocations(), allocations);
    EXPECT_EQ(AllocatedMemory(), bytes);
}

TEST(MainHeapDeathTest, ExhaustionStopsTheDebugProgram)
{
    // The volatile size keeps the compiler from seeing the impossible request at compile time, and
    // the write uses the block so that the allocation is less easily dropped.
    EXPECT_DEATH(
        {
            volatile size_t huge = SIZE_MAX / 2;
            char* p = new char[huge];
            p[0] = 1;
        },
        "mem");
}

TEST_F(AssetHeapTest, MarksNestAndRestoreEverythingAfterThem)
{
    EXPECT_EQ(PlaceAssetMemoryWaterMark(), 1u);
    uint32_t freeAfterFirst = AssetMemoryFree();
    AllocateAssetMemory(1000);
    EXPECT_EQ(PlaceAssetMemoryWaterMark(), 2u);
    // Nothing is allocated between this reading and the third mark, so restoring that mark must
    // bring back exactly this figure, undoing both the 5000 and the 7000 byte blocks.
    uint32_t freeAtSecond = AssetMemoryFree();
    uint32_t third = PlaceAssetMemoryWaterMark();
    AllocateAssetMemory(5000);
    uint32_t fourth = PlaceAssetMemoryWaterMark();
    AllocateAssetMemory(7000);
    EXPECT_EQ(third, 3u);
    EXPECT_EQ(fourth, 4u);

    RestoreAssetMemoryWaterMark(third);
    EXPECT_EQ(AssetMemoryFree(), freeAtSecond);
    EXPECT_EQ(PlaceAssetMemoryWaterMark(), 3u); // the restored mark is handed out again

    // Goes straight back to the first mark, past the later ones still live; they end with it, and
    // numbering resumes at 1.
    RestoreAssetMemoryWaterMark(1);
    EXPECT_EQ(AssetMemoryFree(), freeAfterFirst);
    EXPECT_EQ(PlaceAssetMemoryWaterMark(), 1u);
}

TEST_F(AssetHeapTest, BlocksAreAlignedAndZeroFilledEvenWhereAnEarlierBracketWrote)
{
    uint32_t mark = PlaceAssetMemoryWaterMark();
    uint8_t* first = static_cast<uint8_t*>(AllocateAssetMemory(77));
    for (int i = 0; i < 77; ++i)
        first[i] = 0xFF;
    RestoreAssetMemoryWaterMark(mark);
    uint8_t* again = static_cast<uint8_t*>(AllocateAssetMemory(77));
    // The same address proves that the zero check below looks at the bytes just filled with 0xFF,
    // not at untouched memory.
    EXPECT_EQ(again, first);
    EXPECT_TRUE(IsZero(again, 77));
    EXPECT_TRUE(IsAligned32(AllocateAssetMemory(3)));
    EXPECT_TRUE(IsAligned32(AllocateAssetMemoryWideAlign(5)));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(AllocateAssetMemoryAlign(8, 4096)) % 4096, 0u);
}

TEST_F(AssetHeapTest, LargeBlocksAreZeroAcrossPagesAnEarlierBracketWroteAndGaveBack)
{
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    AllocateAssetMemory(100); // the brackets start inside a page
    const uint32_t mark = PlaceAssetMemoryWaterMark();
    // Three pages and a bit hold at least two whole pages wherever the block starts. With
    // 4096-byte pages that is 12488 bytes, and at most 4095 of them come before the first page
    // boundary.
    const uint32_t written = static_cast<uint32_t>(3 * page + 200);
    uint8_t* first = static_cast<uint8_t*>(AllocateAssetMemory(written));
    std::memset(first, 0xA5, written);
    RestoreAssetMemoryWaterMark(mark);

    // The whole pages the bracket wrote went back to the system.
    const uintptr_t firstWholePage = (reinterpret_cast<uintptr_t>(first) + page - 1) / page * page;
    // mincore fills in one byte for each page, and its lowest bit tells whether the page is in
    // physical memory.
    std::vector<unsigned char> resident(2);
    ASSERT_EQ(mincore(reinterpret_cast<void*>(firstWholePage), 2 * page, resident.data()), 0);
    EXPECT_EQ(resident[0] & 1, 0);
    EXPECT_EQ(resident[1] & 1, 0);

    // Blocks reaching over the written part, the given-back pages and beyond all read as zero.
    for (uint32_t size : {50u, written, written + static_cast<uint32_t>(2 * page)})
    {
        // Each round places its own mark, so every block starts at the same address as the first
        // one and meets the bytes dirtied by the round before.
        const uint32_t again = PlaceAssetMemoryWaterMark();
        uint8_t* block = static_cast<uint8_t*>(AllocateAssetMemory(size));
        EXPECT_EQ(block, first);
        EXPECT_TRUE(IsZero(block, size)) << size;
        std::memset(block, 0x5A, size);
        RestoreAssetMemoryWaterMark(again);
    }
}

TEST_F(AssetHeapTest, ExhaustionAnswersNull)
{
    EXPECT_EQ(AllocateAssetMemory(AssetMemorySize() + 1), nullptr);
    // A refused request must leave the heap usable for smaller ones.
    EXPECT_NE(AllocateAssetMemory(16), nullptr);
}

TEST_F(AssetHeapTest, OnlyAllocationsAboveThePageSizeAreLogged)
{
    struct Case
    {
        // The limit itself is not logged: 35840 bytes stay silent and one byte more writes the
        // line of asterisks.
        uint32_t size;
        bool logged;
    } cases[] = {{35840, false}, {35841, true}};
    for (const Case& c : cases)
    {
        ::testing::internal::CaptureStdout();
        AllocateAssetMemory(c.size);
        std::string log = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(log.find("**********") != std::string::npos, c.logged) << c.size;
    }
}

TEST_F(AssetHeapTest, RestoringAMarkThatIsNotLiveStops)
{
    // With one mark placed, only number 1 can be restored, so the two calls below miss on either
    // side of the valid range.
    PlaceAssetMemoryWaterMark();
    EXPECT_DEATH(RestoreAssetMemoryWaterMark(5), "mark < g_tag"); // never handed out
    EXPECT_DEATH(RestoreAssetMemoryWaterMark(0), "ok");           // below every mark
}
