#include "main/memory/AssetMemory.h"
#include "main/memory/Memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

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
    void SetUp() override { InitAssetMemory(); }
};
}

TEST(MainHeapTest, BlocksAreAlignedZeroFilledAndCounted)
{
    int allocations = NumAllocations();
    int bytes = AllocatedMemory();
    for (size_t size : {1u, 3u, 32u, 100u, 4097u})
    {
        uint8_t* p = new uint8_t[size];
        EXPECT_TRUE(IsAligned32(p));
        EXPECT_TRUE(IsZero(p, size));
        EXPECT_EQ(NumAllocations(), allocations + 1);
        EXPECT_GE(AllocatedMemory(), bytes + static_cast<int>(size));
        p[size - 1] = 0xAB; // dirty it, so a reused block shows whether it is cleared again
        delete[] p;
        EXPECT_EQ(NumAllocations(), allocations);
        EXPECT_EQ(AllocatedMemory(), bytes);
    }
    EXPECT_GE(MaxMemoryUse(), static_cast<uint32_t>(bytes));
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
    EXPECT_EQ(again, first);
    EXPECT_TRUE(IsZero(again, 77));
    EXPECT_TRUE(IsAligned32(AllocateAssetMemory(3)));
    EXPECT_TRUE(IsAligned32(AllocateAssetMemoryWideAlign(5)));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(AllocateAssetMemoryAlign(8, 4096)) % 4096, 0u);
}

TEST_F(AssetHeapTest, ExhaustionAnswersNull)
{
    EXPECT_EQ(AllocateAssetMemory(AssetMemorySize() + 1), nullptr);
    EXPECT_NE(AllocateAssetMemory(16), nullptr);
}

TEST_F(AssetHeapTest, OnlyAllocationsAboveThePageSizeAreLogged)
{
    struct Case
    {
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
    PlaceAssetMemoryWaterMark();
    EXPECT_DEATH(RestoreAssetMemoryWaterMark(5), "mark < g_tag"); // never handed out
    EXPECT_DEATH(RestoreAssetMemoryWaterMark(0), "ok");           // below every mark
}
